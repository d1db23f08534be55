// UTF-16 text helpers of the emulation.
#include "text.h"

#include <utf8.h>

#include <iterator>

namespace emu {
namespace detail {

// A terminator counts as unit 0, so a prefix sorts first: "ab" against "abc" gives 0 - 99 = -99.
int CompareFolded(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        int x = FoldAsciiCase(*a);
        int y = FoldAsciiCase(*b);
        if (x != y || x == 0) return x - y;
    }
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::string checked;
    // Valid input is converted in place; only faulty input is copied, for repair.
    const std::string* bytes = &text;
    if (utf8::find_invalid(text.begin(), text.end()) != text.end()) {
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(checked));
        bytes = &checked;
    }
    std::u16string out;
    // The unchecked conversion trusts each lead byte for the sequence length, so a truncated
    // sequence left unrepaired would make it read past the end.
    utf8::unchecked::utf8to16(bytes->begin(), bytes->end(), std::back_inserter(out));
    return out;
}

}  // namespace detail
}  // namespace emu
