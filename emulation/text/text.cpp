// UTF-16 text helpers of the emulation.
#include "text.h"


#include <cstring>

namespace emu {
namespace detail {

// Both texts must end in a zero unit. A shorter text sorts first: "ab" against "ABC" reaches 0 -
// 'c', which is negative.
int CompareFolded(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        int x = FoldAsciiCase(*a);
        int y = FoldAsciiCase(*b);
        if (x != y || x == 0) return x - y;
    }
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t code;
        int extra;
        if (c < 0x80) { code = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { code = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { code = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { code = c & 0x07; extra = 3; }
        else { code = 0xFFFD; extra = 0; }
        // Steps past the lead byte, so the loop moves on even when that byte is invalid.
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            // The break leaves i on the byte that didn't fit, and the outer loop reads it as a new
            // lead. E2 82 41 gives U+FFFD and then "A", so the letter isn't lost.
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) { code = 0xFFFD; break; }
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        // Above U+FFFF two units are needed: U+1F600 less 0x10000 is 0xF600, whose upper bits give
        // D83D and lower ten bits DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // The length test guards the look at the next unit. D83D DE00 joins to 0x10000 + 0xF400 +
        // 0x200 = U+1F600, and the extra step keeps the second half from being read again.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // Splits the code into 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }
    return out;
}


}  // namespace detail
}  // namespace emu
