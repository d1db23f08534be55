// swscanf_s for integer conversions, and _wcsicmp, on UTF-16 text.
//
// The formatted input follows the C library's rules: a numeric field first skips white space (which does
// not count against the width), then reads at most `width` characters: an optional sign, for %x an
// optional 0x or 0X, then digits. A field with no digit is a matching failure. A value is converted as
// strtoul does (a minus sign negates in unsigned arithmetic) and stored truncated to the target's size.
#include "api/crt.h"

#include "text/text.h"

#include <cstdarg>

namespace {

bool IsSpace(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }

int DigitValue(WCHAR c, unsigned base) {
    int value = -1;
    if (c >= u'0' && c <= u'9') value = c - u'0';
    else if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

enum class Size { Char, Short, Int, Long };

// Reads one integer field at `at`; false on a matching failure. `at` moves past what was consumed.
bool ReadInteger(const WCHAR*& at, unsigned base, unsigned width, unsigned long* value) {
    unsigned used = 0;
    auto room = [&]() { return width == 0 || used < width; };
    bool negative = false;
    if (room() && (*at == u'+' || *at == u'-')) {
        negative = *at == u'-';
        ++at;
        ++used;
    }
    bool digits = false;
    if (base == 16 && room() && *at == u'0') {
        // A leading 0 is a digit in its own right; an x after it is the prefix.
        ++at;
        ++used;
        digits = true;
        if (room() && (*at == u'x' || *at == u'X')) {
            ++at;
            ++used;
        }
    }
    unsigned long result = 0;
    while (room()) {
        int digit = DigitValue(*at, base);
        if (digit < 0) break;
        result = result * base + static_cast<unsigned long>(digit);
        digits = true;
        ++at;
        ++used;
    }
    if (!digits) return false;
    *value = negative ? 0UL - result : result;
    return true;
}

void Store(va_list& arguments, Size size, unsigned long value) {
    switch (size) {
    case Size::Char: *va_arg(arguments, unsigned char*) = static_cast<unsigned char>(value); break;
    case Size::Short: *va_arg(arguments, unsigned short*) = static_cast<unsigned short>(value); break;
    case Size::Int: *va_arg(arguments, unsigned int*) = static_cast<unsigned int>(value); break;
    case Size::Long: *va_arg(arguments, unsigned long*) = value; break;
    }
}

}  // namespace

int swscanf_s(const WCHAR* buffer, const WCHAR* format, ...) {
    if (buffer == nullptr || format == nullptr) return EOF;
    va_list arguments;
    va_start(arguments, format);
    const WCHAR* at = buffer;
    int assigned = 0;
    bool converted = false;  // a conversion completed: from then on the end of input is no EOF
    bool input_ended = false;
    for (const WCHAR* f = format; *f != 0;) {
        if (IsSpace(*f)) {
            while (IsSpace(*f)) ++f;
            while (IsSpace(*at)) ++at;
            continue;
        }
        if (*f != u'%' || f[1] == u'%') {
            WCHAR expected = *f;
            f += (*f == u'%') ? 2 : 1;
            if (expected == u'%') while (IsSpace(*at)) ++at;
            if (*at == 0) {
                input_ended = true;
                break;
            }
            if (*at != expected) break;
            ++at;
            continue;
        }
        ++f;
        bool suppress = *f == u'*';
        if (suppress) ++f;
        unsigned width = 0;
        while (*f >= u'0' && *f <= u'9') width = width * 10 + (*f++ - u'0');
        Size size = Size::Int;
        if (*f == u'h') {
            ++f;
            size = Size::Short;
            if (*f == u'h') {
                ++f;
                size = Size::Char;
            }
        } else if (*f == u'l') {
            ++f;
            size = Size::Long;
        }
        unsigned base;
        switch (*f) {
        case u'x':
        case u'X': base = 16; break;
        case u'd':
        case u'u': base = 10; break;
        default: base = 0; break;  // not supported: reading stops here
        }
        if (base == 0) break;
        ++f;
        while (IsSpace(*at)) ++at;
        if (*at == 0) {
            input_ended = true;
            break;
        }
        unsigned long value = 0;
        if (!ReadInteger(at, base, width, &value)) break;
        converted = true;
        if (!suppress) {
            Store(arguments, size, value);
            ++assigned;
        }
    }
    va_end(arguments);
    return input_ended && !converted ? EOF : assigned;
}

int _wcsicmp(const WCHAR* string1, const WCHAR* string2) { return emu::detail::CompareFolded(string1, string2); }
