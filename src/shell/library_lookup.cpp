#include "library_lookup.h"

#include "child_table.h"
#include "holders.h"
#include "known_folders.h"

namespace plugin {
namespace {

// The child's parent-relative parsing name equals the name.
bool ChildHasName(PCIDLIST_ABSOLUTE libraries, PCUITEMID_CHILD child, const WCHAR* name) {
    ComPtr<IShellItem> item;
    {
        AbsoluteIdList absolute(ILCombine(libraries, child));
        if (absolute.Get() == nullptr) return false;  // no memory: the shell never gets a null list
        if (FAILED(SHCreateItemFromIDList(absolute.Get(), IID_IShellItem, item.OutVoid()))) return false;
    }
    TaskString parsing_name;
    if (FAILED(item->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, parsing_name.Out()))) return false;
    return _wcsicmp(name, parsing_name.Get()) == 0;
}

}  // namespace

bool FindLibraryIdList(const WCHAR* name, PIDLIST_ABSOLUTE* id_list) {
    GUID folder_id;
    if (ParseGuidText(name, &folder_id))
        return SUCCEEDED(SHGetKnownFolderIDList(folder_id, 0, nullptr, id_list));

    AbsoluteIdList libraries;
    ComPtr<IEnumIDList> children;
    if (!EnumerateLibrariesFolder(&libraries, &children) || !children) return false;

    // Every child is gathered first, then compared in the order the folder gave them.
    ChildTable table;
    if (table.Gather(children.Get()) != GatherResult::Gathered) return false;
    for (uint32_t i = 0; i < table.Count(); ++i) {
        if (!ChildHasName(libraries.Get(), table[i], name)) continue;
        // The first match wins. Without memory for its list there is no list to hand out.
        PIDLIST_ABSOLUTE found = ILCombine(libraries.Get(), table[i]);
        if (found == nullptr) return false;
        *id_list = found;
        return true;
    }
    return false;
}

}  // namespace plugin
