// Private to the emulation: only files of emulation/ include it; others use its public headers.
// UTF-8 read strictly (utf8cpp's validation): the text files users hand in and the bytes of %XX
// escapes. A fault is named, never turned into another character (an overlong C0 80 read as U+0000
// would cut a path short).
#pragma once

#include <cstddef>
#include <string>

namespace emu {
namespace detail {

struct Utf8Fault {
    std::size_t offset = 0;  // of the faulty sequence's first byte
    std::string what;        // "an overlong form (C0 80)", "a surrogate (ED A0 80)", ...
};

// The bytes as UTF-16; false with the first fault for bytes that are no UTF-8 (an invalid byte, a
// sequence cut short, an overlong form, a surrogate, a code point past U+10FFFF).
bool DecodeUtf8(const std::string& bytes, std::u16string* text, Utf8Fault* fault);

// A text file's bytes as UTF-8 without the byte order mark it may start with; false with the reason
// for any other file: "not UTF-8: <the fault>" or a null byte, with the line in *line, or the byte order
// mark of UTF-16 or UTF-32 ("it is UTF-16 (little-endian, by its byte order mark): save it as
// UTF-8") with *line 0.
bool TextFileAsUtf8(const std::string& bytes, std::string* text, int* line, std::string* problem);

}  // namespace detail
}  // namespace emu
