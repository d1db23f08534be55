// Private to the emulation: only files of emulation/ include it; others use its public headers.
// UTF-16 text helpers of the emulation: comparisons that fold case, and UTF-8 conversion.
#pragma once

#include "api/win_types.h"

#include <string>

namespace emu {
namespace detail {

inline char16_t FoldAsciiCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// < 0, 0 or > 0, comparing code units after folding A-Z.
int CompareFolded(const char16_t* a, const char16_t* b);
inline bool EqualFolded(const std::u16string& a, const std::u16string& b) {
    return CompareFolded(a.c_str(), b.c_str()) == 0;
}
inline bool StartsWithFolded(const std::u16string& text, const std::u16string& prefix) {
    return text.size() >= prefix.size() && EqualFolded(text.substr(0, prefix.size()), prefix);
}

// The C runtime's folding (A-Z only) is not the shell's: names in a folder compare with every unit
// upper-cased by the system's table (É/é, Σ/σ), though never a surrogate pair (Deseret stays apart).
char16_t UpperCaseUnit(char16_t c);
int CompareNames(const char16_t* a, const char16_t* b);  // < 0, 0 or > 0
inline bool EqualNames(const std::u16string& a, const std::u16string& b) {
    return CompareNames(a.c_str(), b.c_str()) == 0;
}

// UTF-8 already known to be such (a file's text that utf8_text.h has checked, libxml2's output) as
// UTF-16; any fault still in it becomes U+FFFD, never another character.
std::u16string Utf8ToUtf16(const std::string& text);

}  // namespace detail
}  // namespace emu
