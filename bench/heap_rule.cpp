#include "heap_rule.h"

namespace bench {
namespace {

// Calls that growing from empty to hold n elements costs; `texts`: each moved element has a block.
uint64_t GrowthCalls(uint64_t n, bool texts) {
    uint64_t calls = 0;
    // A growth happens on the append that finds the vector full: with c elements held, to 2c + 2.
    for (uint64_t held = 0; held < n; held = held * 2 + 2) {
        calls += 1;                         // the new block
        if (texts) calls += 2 * held;       // each moved text: its new block, the old one freed
        if (held != 0) calls += 1;          // the old block
    }
    return calls;
}

}  // namespace

uint64_t ImpliedHeapCalls(uint64_t paths, uint64_t libraries) {
    const uint64_t per_path = 3;  // the temporary's block and its free, the element's copy
    const uint64_t items = GrowthCalls(libraries, false) + (libraries != 0 ? 1 : 0);
    return per_path * paths + GrowthCalls(paths, true) + items;
}

}  // namespace bench
