/*
 * Escapes text first and shortens it second, so the limits count escaped bytes: a newline takes
 * four.
 */
#include "message_text.h"

#include <cstdio>

namespace libfolders {

std::string EscapedControls(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // without this cast.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(byte));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Where a cut at `at` does not split a UTF-8 sequence: moved back to the start of its character.
size_t CharacterStart(const std::string& text, size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

std::string Shortened(const std::string& text, size_t most) {
    if (text.size() <= most) return text;
    // For 1,000 bytes and a limit of 240, the head is the first 160 and the tail starts at 940,
    // each moved back if inside a character.
    const size_t head = CharacterStart(text, most * 2 / 3), tail = CharacterStart(text, text.size() - most / 4);
    return text.substr(0, head) + "... (" + std::to_string(text.size()) + " bytes in all) ..." + text.substr(tail);
}

}  // namespace

std::string Shown(const std::string& name) { return Shortened(EscapedControls(name), NAME_SHOWN); }

std::string OneLine(const std::string& message) { return Shortened(EscapedControls(message), MESSAGE_SHOWN); }

}  // namespace libfolders
