/*
 * Turns GUIDs into text and back by fixed positions. The writer emits every field with leading
 * zeros, so its texts have the exact length and hyphen places that the reader demands. Both treat
 * the last eight bytes one by one, in memory order, while the first three fields are written as
 * whole numbers.
 */
#include "guid_text.h"

namespace emu {
namespace detail {
namespace {

const char16_t kDigits[] = u"0123456789ABCDEF";

// Gives 0 to 15, or -1, which ReadHex takes as the end of a valid text.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The value of `count` hexadecimal digits at `at`; false when one is no digit.
bool ReadHex(const std::u16string& text, std::size_t at, int count, unsigned long* value) {
    *value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) return false;
        *value = *value * 16 + static_cast<unsigned long>(digit);
    }
    return true;
}

}  // namespace

std::u16string GuidText(REFGUID guid) {
    std::u16string text = u"{";
    auto hex = [&](unsigned long value, int count) {
        // Takes the highest digit first: 0x1B with count 4 uses shifts 12, 8, 4 and 0 and gives
        // "001B".
        for (int shift = (count - 1) * 4; shift >= 0; shift -= 4) text.push_back(kDigits[(value >> shift) & 0xF]);
    };
    hex(guid.Data1, 8);
    text.push_back(u'-');
    hex(guid.Data2, 4);
    text.push_back(u'-');
    hex(guid.Data3, 4);
    text.push_back(u'-');
    hex(guid.Data4[0], 2);
    hex(guid.Data4[1], 2);
    text.push_back(u'-');
    for (int i = 2; i < 8; ++i) hex(guid.Data4[i], 2);
    text.push_back(u'}');
    return text;
}

bool ReadGuidText(const std::u16string& text, GUID* guid) {
    // The length is tested first, so the fixed indexes here and in ReadHex stay inside the text:
    // 32 digits, 4 hyphens and 2 braces make 38.
    if (text.size() != 38 || text[0] != u'{' || text[9] != u'-' || text[14] != u'-' || text[19] != u'-' ||
        text[24] != u'-' || text[37] != u'}')
        return false;
    unsigned long data1, data2, data3, byte;
    if (!ReadHex(text, 1, 8, &data1) || !ReadHex(text, 10, 4, &data2) || !ReadHex(text, 15, 4, &data3)) return false;
    // Filled apart from the output, so a bad digit found late leaves *guid untouched.
    GUID read;
    read.Data1 = data1;
    read.Data2 = static_cast<unsigned short>(data2);
    read.Data3 = static_cast<unsigned short>(data3);
    // Data4: two bytes before the last hyphen, six after it.
    const std::size_t starts[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, starts[i], 2, &byte)) return false;
        read.Data4[i] = static_cast<unsigned char>(byte);
    }
    *guid = read;
    return true;
}

}  // namespace detail
}  // namespace emu
