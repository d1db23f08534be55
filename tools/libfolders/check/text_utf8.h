// UTF-16 text to UTF-8 and back, for the command line.
#pragma once

#include <cstdint>
#include <string>

std::string ToUtf8(const std::u16string& text);
std::u16string FromUtf8(const std::string& text);
// The letters A to Z alone changed to upper or lower case.
std::u16string AsciiCase(std::u16string text, bool upper);
