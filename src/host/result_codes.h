// Result codes the plug-in answers to its host: 32-bit signed, negative = failure.
#pragma once

#include <cstdint>

namespace plugin {

using Result = int32_t;

constexpr Result RESULT_OK = 0;
// The literal exceeds int32_t, so it is written unsigned and cast; the set top bit makes it
// negative: 0x80000040 becomes -2147483584.
constexpr Result ERR_OPERATION_FAILED = static_cast<Result>(0x80000040u);
constexpr Result ERR_NOT_SUPPORTED = static_cast<Result>(0x80000042u);
constexpr Result ERR_NOT_IMPLEMENTED = static_cast<Result>(0x80000043u);
constexpr Result ERR_NOT_FOUND = static_cast<Result>(0x8000004Bu);
// Also negative, so a walk's normal end looks like a failure to a plain sign test.
constexpr Result ERR_END_OF_LIST = static_cast<Result>(0x80000056u);
constexpr Result ERR_BUFFER_SIZE = static_cast<Result>(0x8000005Cu);
constexpr Result ERR_NO_HOST = static_cast<Result>(0x8000006Bu);
constexpr Result ERR_NOT_INITIALIZED = static_cast<Result>(0x800000C2u);
// Init's answer when either child string cannot be created.
constexpr Result ERR_INIT_FAILED = static_cast<Result>(0x800000C3u);

}  // namespace plugin
