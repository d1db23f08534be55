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
        count_ += fetched;
        if (result != S_OK) break;
        if (count_ + CHILD_BATCH > CHILD_TABLE_INITIAL && !entries_.Reallocate(count_ + CHILD_TABLE_INITIAL)) {
            ReportError(REPORT_SEVERITY_ERROR, MSG_CANNOT_REALLOCATE);
            FreeChildren();  // the old block is still valid and still held
            return GatherResult::CannotReallocate;
        }
    }
    return GatherResult::Gathered;
}

}  // namespace plugin
