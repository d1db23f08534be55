// The books and failures of the plug-in's C heap (api/c_heap.h names its renamed calls), for tests
// and benchmarks.
#pragma once

#include <cstddef>
#include <vector>

namespace emu {

struct CHeapBooks {
    std::size_t live_blocks;   // blocks from the plug-in's malloc/realloc not yet freed
    unsigned long mallocs;
    unsigned long reallocs;
    unsigned long frees;
    std::vector<std::size_t> realloc_sizes;  // the size asked for by each realloc, in order
    // Frees and reallocs of a pointer the books never handed out (or already took back): left
    // alone, as the real heap would be corrupted by them. Kept by ResetCHeapCounts, like live_blocks.
    unsigned long bad_frees;
};
// The books, the counts and failures need the accounted heap: asked while plain, they stop the
// program with a message (an answer would be one that no books stand behind).
CHeapBooks CHeap();
// Forgets the call counts and sizes (live blocks stay: they are the state under test).
void ResetCHeapCounts();

// The nth malloc (or realloc) from now answers null, leaving any old block as it was; 0 cancels.
void FailMalloc(unsigned nth);
void FailRealloc(unsigned nth);

// Plain (for benchmarks): the plug-in's calls go straight to the C heap, with no books, no lock
// and no failures, so that a count of the plug-in's instructions holds none of the books' work.
// False (and still accounted) while the books hold a block or a failure is armed, so no booked block
// reaches the plain heap. A plain block freed or realloc'ed once accounted again is a bad free.
// UseAccountedCHeap keeps the books as they were.
[[nodiscard]] bool UsePlainCHeap();
void UseAccountedCHeap();

}  // namespace emu
