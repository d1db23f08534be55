/*
 * Collects the locations of a library description by searching its text for tags, without an XML
 * parser. DeclaredLocations first brings the bytes to UTF-8, then goes from one simpleLocation
 * block to the next, and each url found inside a block is unescaped, then trimmed. Nothing is kept
 * between calls, and text without such blocks gives an empty list.
 */
#include "description_locations.h"

#include <cstdlib>

#include "check/text_utf8.h"

namespace libfolders {
namespace {

// UTF-16 little-endian (with its mark) to UTF-8; UTF-8 without its mark.
std::string AsUtf8(const std::string& bytes) {
    // compare clamps its count to the string's length, so empty or very short input is unequal and
    // comes back as it is.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
    if (bytes.compare(0, 2, "\xFF\xFE") != 0) return bytes;
    std::u16string wide;
    // Starts after the two-byte mark; an odd last byte is dropped. The low byte comes first: 41 00
    // gives 0x0041.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    return ToUtf8(wide);
}

// The five entities XML predefines and numeric references; anything else stays as written.
std::u16string Unescaped(const std::string& text) {
    std::u16string out;
    // UTF-8 bytes gathered up to the next reference and converted together, so that a character of
    // several bytes is not split.
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        if (end == std::string::npos) {
            plain.push_back(text[i]);
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        static const struct { const char* name; char16_t unit; } entities[] = {
            {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
        char32_t code = 0;
        for (const auto& entity : entities)
            if (name == entity.name) code = entity.unit;
        if (code == 0 && name.size() > 1 && name[0] == '#')
            code = static_cast<char32_t>(name[1] == 'x' ? std::strtoul(name.c_str() + 2, nullptr, 16)
                                                        : std::strtoul(name.c_str() + 1, nullptr, 10));
        // Zero means that no entity matched or no number was read. Just the ampersand is copied
        // then, and the scan goes on with the character after it.
        if (code == 0 || code > 0x10FFFF) {
            plain.push_back(text[i]);
            continue;
        }
        out += FromUtf8(plain);
        plain.clear();
        // Beyond 0xFFFF a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i = end;
    }
    return out + FromUtf8(plain);
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(std::u16string text) {
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && IsSpace(text[start])) ++start;
    return text.substr(start);
}

}  // namespace

std::vector<std::u16string> DeclaredLocations(const std::string& bytes) {
    const std::string text = AsUtf8(bytes);
    std::vector<std::u16string> locations;
    // The tag is sought without its closing bracket, so one with attributes is found too.
    for (size_t at = text.find("<simpleLocation"); at != std::string::npos; at = text.find("<simpleLocation", at)) {
        const size_t close = text.find("</simpleLocation>", at);
        const size_t url = text.find("<url>", at);
        if (close == std::string::npos) break;
        // A url beyond the closing tag belongs to a later block; this one then adds nothing. An
        // empty url element does add an empty location.
        if (url != std::string::npos && url < close) {
            const size_t start = url + 5, end = text.find("</url>", start);
            if (end != std::string::npos && end < close) locations.push_back(Trimmed(Unescaped(text.substr(start, end - start))));
        }
        at = close;
    }
    return locations;
}

}  // namespace libfolders
