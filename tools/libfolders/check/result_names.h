// The result codes a host can get from the plug-in, with names and plain sentences.
#pragma once

#include <cstdint>
#include <string>

#include "minihost/plugin_answers.h"

namespace libfolders {
using namespace minihost::answers;
}  // namespace libfolders

std::string ResultName(int32_t code);
std::string HexCode(int32_t code);   // "0x80000040"
std::string CodeText(int32_t code);  // "0x80000040 ERR_OPERATION_FAILED"
std::string ResultSentence(int32_t code);
