// One walk of the Libraries folder (FOLDERID_UsersLibraries): its absolute IDList, the enumerator of
// all its children, the children gathered, and each child as a combined list or a shell item.
// Both walks (all libraries' folders, and a library by its name) go through it; each keeps its own
// rule for a folder that gives no enumerator.
#pragma once

#include <cstdint>

#include "child_table.h"
#include "holders.h"
#include "win32.h"

namespace plugin {

class LibrariesFolder {
public:
    enum class Opened {
        Failed,        // no IDList for the folder, or no binding to it
        NoEnumerator,  // bound, but EnumObjects gave no enumerator
        Ready,
    };

    // The folder's list, a binding to it (released at once) and the enumerator of its folders,
    // non-folders and hidden items; EnumObjects' result code is not examined, only the enumerator.
    [[nodiscard]] Opened Open();
    // Every child of the enumerator into the scratch table (after Open gave Ready).
    [[nodiscard]] GatherResult Gather() { return table_.Gather(children_.Get()); }

    uint32_t Count() const { return table_.Count(); }
    // The folder's list joined with child `index`; empty when there is no memory for it.
    [[nodiscard]] AbsoluteIdList CombinedChild(uint32_t index) const;
    // The item of child `index`, from its combined list, which is freed at once; empty when the
    // list or the item cannot be had. A list that could not be made is never handed to the shell.
    [[nodiscard]] ComPtr<IShellItem> ChildItem(uint32_t index) const;

private:
    // Given back in reverse: the children and the table, the enumerator, then the folder's list.
    AbsoluteIdList list_;
    ComPtr<IEnumIDList> children_;
    ChildTable table_;
};

}  // namespace plugin
