// The host-heap calls that InitDone must make to store its paths, worked out from the vectors'
// growth rule rather than counted.
#pragma once

#include <cstdint>

namespace bench {

// Calls for one collection run that stores `paths` non-empty paths of `libraries` libraries into an
// empty text vector:
//   - per path: the temporary text (the host's assign allocates its block, its destruction frees
//     it) and the copy into the vector's element (one allocation);
//   - per text-vector growth to 2n + 2 elements: the new block, one allocation and one free per
//     element moved, and the free of the old block when there was one;
//   - the item vector of the libraries: its blocks by the same rule (elements are pointers and cost
//     no call when moved), and the free of its last block when the run clears it.
uint64_t ImpliedHeapCalls(uint64_t paths, uint64_t libraries);

}  // namespace bench
