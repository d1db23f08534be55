// The scratch table of child IDLists that a walk of the Libraries folder gathers, on the C runtime
// heap: room for 4096 to start with, filled in batches of 2048 per IEnumIDList::Next.
#pragma once

#include <cstdint>

#include "holders.h"
#include "win32.h"

namespace plugin {

constexpr ULONG CHILD_BATCH = 2048;
constexpr uint32_t CHILD_TABLE_INITIAL = 4096;

// Opens the Libraries folder for a walk of its children: its absolute IDList, and the enumerator
// of every child (folders, non-folders and hidden ones), which may be null. False when the list or
// the folder cannot be had.
bool EnumerateLibrariesFolder(AbsoluteIdList* libraries, ComPtr<IEnumIDList>* children);

// What a gathering run ended with.
enum class GatherResult { Gathered, CannotAllocate, CannotReallocate };

class ChildTable {
public:
    ChildTable() = default;
    ~ChildTable();  // frees every child gathered and the table
    ChildTable(const ChildTable&) = delete;
    ChildTable& operator=(const ChildTable&) = delete;

    // Fetches every child of the enumerator. The growth test compares with the initial room:
    // once more than 2048 are held, every further full batch grows the table to count + 4096.
    // Reports the allocation failures itself; on failure the table holds nothing.
    GatherResult Gather(IEnumIDList* children);

    uint32_t Count() const { return count_; }
    PCUITEMID_CHILD operator[](uint32_t index) const { return entries_[index]; }

private:
    void FreeChildren();

    PITEMID_CHILD* entries_ = nullptr;
    uint32_t count_ = 0;
};

}  // namespace plugin
