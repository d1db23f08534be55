// The result codes a host can get from the plug-in, with names and plain sentences.
#pragma once

#include <cstdint>
#include <string>

namespace libfolders {

constexpr int32_t ERR_OPERATION_FAILED = static_cast<int32_t>(0x80000040u);
constexpr int32_t ERR_NOT_SUPPORTED = static_cast<int32_t>(0x80000042u);
constexpr int32_t ERR_NOT_FOUND = static_cast<int32_t>(0x8000004Bu);
constexpr int32_t ERR_END_OF_LIST = static_cast<int32_t>(0x80000056u);

}  // namespace libfolders

std::string ResultName(int32_t code);
std::string CodeText(int32_t code);  // "0x80000040 ERR_OPERATION_FAILED"
std::string ResultSentence(int32_t code);
