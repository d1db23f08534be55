#include "child_table.h"

#include <cstdlib>

#include "host/diagnostics.h"

namespace plugin {
namespace {

constexpr SHCONTF ALL_CHILDREN = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
static_assert(ALL_CHILDREN == 0xE0, "folders, non-folders and hidden items");

}  // namespace

bool EnumerateLibrariesFolder(AbsoluteIdList* libraries, ComPtr<IEnumIDList>* children) {
    if (FAILED(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries->Out()))) return false;
    ComPtr<IShellFolder> folder;
    if (FAILED(SHBindToObject(nullptr, libraries->Get(), nullptr, IID_IShellFolder, folder.OutVoid())))
        return false;
    folder->EnumObjects(nullptr, ALL_CHILDREN, children->Out());  // only the enumerator matters
    return true;
}

ChildTable::~ChildTable() {
    FreeChildren();
    std::free(entries_);
}

void ChildTable::FreeChildren() {
    for (uint32_t i = 0; i < count_; ++i) ILFree(entries_[i]);
    count_ = 0;
}

GatherResult ChildTable::Gather(IEnumIDList* children) {
    entries_ = static_cast<PITEMID_CHILD*>(std::malloc(CHILD_TABLE_INITIAL * sizeof(PITEMID_CHILD)));
    if (entries_ == nullptr) {
        ReportError(REPORT_SEVERITY_ERROR, MSG_CANNOT_ALLOCATE);
        return GatherResult::CannotAllocate;
    }
    for (;;) {
        ULONG fetched = 0;
        const HRESULT result = children->Next(CHILD_BATCH, entries_ + count_, &fetched);
        if (result != S_OK && result != S_FALSE) break;
        count_ += fetched;
        if (result != S_OK) break;
        if (count_ + CHILD_BATCH > CHILD_TABLE_INITIAL) {
            void* grown = std::realloc(entries_, (count_ + CHILD_TABLE_INITIAL) * sizeof(PITEMID_CHILD));
            if (grown == nullptr) {
                ReportError(REPORT_SEVERITY_ERROR, MSG_CANNOT_REALLOCATE);
                FreeChildren();  // the old block is still valid; the destructor frees it
                return GatherResult::CannotReallocate;
            }
            entries_ = static_cast<PITEMID_CHILD*>(grown);
        }
    }
    return GatherResult::Gathered;
}

}  // namespace plugin
