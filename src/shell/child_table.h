// The scratch table of child IDLists that a walk of the Libraries folder gathers, on the C runtime
// heap: room for 4096 to start with, filled in batches of 2048 per IEnumIDList::Next.
#pragma once

#include <cstdint>

#include "holders.h"
#include "win32.h"

namespace plugin {

constexpr ULONG CHILD_BATCH = 2048;
constexpr uint32_t CHILD_TABLE_INITIAL = 4096;

// What a gathering run ended with.
enum class GatherResult { Gathered, CannotAllocate, CannotReallocate };

class ChildTable {
public:
    ChildTable() = default;
    ~ChildTable() { FreeChildren(); }  // then the block goes with entries_
    ChildTable(const ChildTable&) = delete;
    ChildTable& operator=(const ChildTable&) = delete;

    // Fetches every child of the enumerator. The growth test compares with the initial room, not
    // with the room there is: once more than 2048 are held, every further full batch grows the
    // table to count + 4096, which always leaves room for the next batch.
    // Reports the allocation failures itself; on failure the table holds nothing.
    [[nodiscard]] GatherResult Gather(IEnumIDList* children);

    uint32_t Count() const { return count_; }
    PCUITEMID_CHILD operator[](uint32_t index) const { return entries_[index]; }

private:
    void FreeChildren();

    CHeapArray<PITEMID_CHILD> entries_;
    uint32_t count_ = 0;
};

}  // namespace plugin
