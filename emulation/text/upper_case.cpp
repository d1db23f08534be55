// Names compared as the shell and the file system compare them: each UTF-16 unit upper-cased by one
// table (not only A-Z), then ordinally. A surrogate pair is two units and neither folds.
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace emu {
namespace detail {
namespace {

struct UpperRun {
    std::uint16_t first;
    std::uint16_t last;
    std::int32_t delta;
    std::uint8_t stride;
};

const UpperRun kUpperRuns[] = {
#include "upper_case_table.inc"
};

}  // namespace

char16_t UpperCaseUnit(char16_t c) {
    const UpperRun* run = std::upper_bound(std::begin(kUpperRuns), std::end(kUpperRuns), c,
                                           [](char16_t unit, const UpperRun& r) { return unit < r.first; });
    if (run == std::begin(kUpperRuns)) return c;
    --run;
    if (c > run->last || (c - run->first) % run->stride != 0) return c;
    return static_cast<char16_t>(c + run->delta);
}

int CompareNames(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        const int x = UpperCaseUnit(*a);
        const int y = UpperCaseUnit(*b);
        if (x != y || x == 0) return x - y;
    }
}

}  // namespace detail
}  // namespace emu
