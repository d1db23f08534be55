// Names and plain sentences for the result codes a host can get from the plug-in.
#pragma once

#include <cstdint>
#include <string>

std::string ResultName(int32_t code);
std::string ResultSentence(int32_t code);
