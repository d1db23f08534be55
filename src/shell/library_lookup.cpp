#include "library_lookup.h"

#include "holders.h"
#include "known_folders.h"
#include "libraries_folder.h"
#include "wide_chars.h"

namespace plugin {
namespace {

// The child's parent-relative parsing name equals the name, compared by the C runtime (SameName),
// not by the shell's own rules.
bool ChildHasName(const LibrariesFolder& libraries, uint32_t index, const WCHAR* name) {
    const ComPtr<IShellItem> item = libraries.ChildItem(index);
    if (!item) return false;
    TaskString parsing_name;
    if (FAILED(item->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, parsing_name.Out()))) return false;
    return SameName(name, parsing_name.Get());
}

}  // namespace

bool FindLibraryIdList(const WCHAR* name, PIDLIST_ABSOLUTE* id_list) {
    GUID folder_id;
    if (ParseGuidText(name, &folder_id))
        return SUCCEEDED(SHGetKnownFolderIDList(folder_id, 0, nullptr, id_list));

    // This walk's own rule: without an enumerator there is nothing to search, so the name is not
    // found (the collection of all folders counts it as an empty list instead).
    LibrariesFolder libraries;
    if (libraries.Open() != LibrariesFolder::Opened::Ready) return false;

    // Every child is gathered first, then compared in the order the folder gave them.
    if (libraries.Gather() != GatherResult::Gathered) return false;
    for (uint32_t i = 0; i < libraries.Count(); ++i) {
        if (!ChildHasName(libraries, i, name)) continue;
        // The first match wins. Without memory for its list there is no list to hand out.
        AbsoluteIdList found = libraries.CombinedChild(i);
        if (found.Get() == nullptr) return false;
        *id_list = found.Detach();
        return true;
    }
    return false;
}

}  // namespace plugin
