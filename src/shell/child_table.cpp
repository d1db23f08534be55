#include "child_table.h"

#include "host/diagnostics.h"

namespace plugin {

void ChildTable::FreeChildren() {
    for (uint32_t i = 0; i < count_; ++i) ILFree(entries_[i]);
    count_ = 0;
}

GatherResult ChildTable::Gather(IEnumIDList* children) {
    if (!entries_.Allocate(CHILD_TABLE_INITIAL)) {
        ReportError(REPORT_SEVERITY_ERROR, MSG_CANNOT_ALLOCATE);
        return GatherResult::CannotAllocate;
    }
    for (;;) {
        ULONG fetched = 0;
        const HRESULT result = children->Next(CHILD_BATCH, entries_.Get() + count_, &fetched);
        if (result != S_OK && result != S_FALSE) break;
        // An enumerator that misbehaves costs a wrong answer, never the table: no more than the
        // batch asked for is taken, and a success that brings nothing ends the walk.
        if (fetched > CHILD_BATCH) fetched = CHILD_BATCH;
        count_ += fetched;
        if (result != S_OK || fetched == 0) break;
        uint32_t room = 0;
        if (count_ + CHILD_BATCH > CHILD_TABLE_INITIAL &&
            (!CheckedSize(count_, 1, CHILD_TABLE_INITIAL, &room) || !entries_.Reallocate(room))) {
            ReportError(REPORT_SEVERITY_ERROR, MSG_CANNOT_REALLOCATE);
            FreeChildren();  // the old block is still valid and still held
            return GatherResult::CannotReallocate;
        }
    }
    return GatherResult::Gathered;
}

}  // namespace plugin
