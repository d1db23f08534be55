// Strict UTF-8 through utf8cpp: its validation finds the fault, and its own kinds name it.
#include "utf8_text.h"

#include <utf8.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace emu {
namespace detail {
namespace {

// The bytes of the sequence that starts at `at`: its lead and the continuation bytes after it, as
// far as the lead promises them ("C0 80").
std::string SequenceBytes(const std::string& bytes, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::string out;
    for (std::size_t i = at; i < std::min(bytes.size(), at + length); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (i > at && (byte & 0xC0) != 0x80) break;
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        out += (i > at ? " " : "") + std::string(hex);
    }
    return out;
}

// The public calls say only that a sequence is wrong; the validation step they are built on says how.
std::string FaultOf(utf8::internal::utf_error error, const std::string& bytes, std::size_t at) {
    const std::string shown = " (" + SequenceBytes(bytes, at) + ")";
    switch (error) {
        case utf8::internal::OVERLONG_SEQUENCE:
            return "an overlong form" + shown;
        case utf8::internal::INVALID_CODE_POINT:
            return static_cast<unsigned char>(bytes[at]) == 0xED ? "a surrogate" + shown
                                                                  : "a code point past U+10FFFF" + shown;
        case utf8::internal::INCOMPLETE_SEQUENCE:
        case utf8::internal::NOT_ENOUGH_ROOM:
            return "a sequence cut short" + shown;
        default:
            return "an invalid byte" + shown;
    }
}

bool StartsWith(const std::string& bytes, const char* mark, std::size_t size) {
    return bytes.size() >= size && bytes.compare(0, size, mark, size) == 0;
}

}  // namespace

bool DecodeUtf8(const std::string& bytes, std::u16string* text, Utf8Fault* fault) {
    const std::string::const_iterator invalid = utf8::find_invalid(bytes.begin(), bytes.end());
    if (invalid != bytes.end()) {
        std::string::const_iterator at = invalid;
        const utf8::internal::utf_error error = utf8::internal::validate_next(at, bytes.end());
        fault->offset = static_cast<std::size_t>(invalid - bytes.begin());
        fault->what = FaultOf(error, bytes, fault->offset);
        return false;
    }
    text->clear();
    utf8::unchecked::utf8to16(bytes.begin(), bytes.end(), std::back_inserter(*text));
    return true;
}

bool TextFileAsUtf8(const std::string& bytes, std::string* text, int* line, std::string* problem) {
    // UTF-32's marks first: little-endian UTF-32's starts with UTF-16's.
    struct Mark {
        const char* bytes;
        std::size_t size;
        const char* encoding;
    };
    const Mark others[] = {{"\xFF\xFE\0\0", 4, "UTF-32 (little-endian"},
                           {"\0\0\xFE\xFF", 4, "UTF-32 (big-endian"},
                           {"\xFF\xFE", 2, "UTF-16 (little-endian"},
                           {"\xFE\xFF", 2, "UTF-16 (big-endian"}};
    for (const Mark& mark : others)
        if (StartsWith(bytes, mark.bytes, mark.size)) {
            *line = 0;
            *problem = std::string("it is ") + mark.encoding + ", by its byte order mark): save it as UTF-8";
            return false;
        }
    const std::string body = bytes.substr(StartsWith(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0);
    std::u16string ignored;
    Utf8Fault fault;
    if (!DecodeUtf8(body, &ignored, &fault)) {
        *line = 1 + static_cast<int>(std::count(body.begin(), body.begin() + static_cast<long>(fault.offset), '\n'));
        *problem = "not UTF-8: " + fault.what;
        return false;
    }
    // U+0000 is UTF-8 but no text: it would cut a value short where the system reads it.
    const std::size_t null = body.find('\0');
    if (null != std::string::npos) {
        *line = 1 + static_cast<int>(std::count(body.begin(), body.begin() + static_cast<long>(null), '\n'));
        *problem = "a null byte, which no text holds (UTF-16 without its byte order mark?)";
        return false;
    }
    *text = body;
    return true;
}

}  // namespace detail
}  // namespace emu
