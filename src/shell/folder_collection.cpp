#include "folder_collection.h"

#include "child_table.h"
#include "holders.h"
#include "known_folders.h"

namespace plugin {

bool CollectLibraryFolders(const WCHAR* text, TextVector* paths) {
    ItemVector items;
    GUID folder_id;
    if (ParseGuidText(text, &folder_id) && IsUsersLibrariesGuid(folder_id)) {
        CollectAllLibraries(&items);  // whatever it appended is used, possibly nothing
    } else {
        ComPtr<IShellItem> item(ItemFromNameOrGuid(text));
        if (!item) return false;
        items.Push(item.Get());
    }
    for (uint32_t i = 0; i < items.Count(); ++i) {
        IShellItem* library = items[i];
        library->AddRef();  // AppendLibraryFolders takes this one over
        AppendLibraryFolders(library, paths);
    }
    return true;
}

bool CollectAllLibraries(ItemVector* items) {
    AbsoluteIdList libraries;
    ComPtr<IEnumIDList> children;
    if (!EnumerateLibrariesFolder(&libraries, &children)) return false;
    if (!children) return true;  // nothing to list

    ChildTable table;
    if (table.Gather(children.Get()) != GatherResult::Gathered) return false;
    for (uint32_t i = 0; i < table.Count(); ++i) {
        ComPtr<IShellItem> item;
        {
            // Without memory for the combined list there is no item to make: the shell is
            // never handed a null list.
            AbsoluteIdList absolute(ILCombine(libraries.Get(), table[i]));
            if (absolute.Get() == nullptr) continue;
            SHCreateItemFromIDList(absolute.Get(), IID_IShellItem, item.OutVoid());
        }
        if (item) items->Push(item.Get());
    }
    return true;
}

bool AppendLibraryFolders(IShellItem* library_item, TextVector* paths) {
    ComPtr<IShellItem> item(library_item);
    ComPtr<IShellLibrary> library;
    if (FAILED(SHLoadLibraryFromItem(item.Get(), STGM_READ, IID_IShellLibrary, library.OutVoid())))
        return false;
    ComPtr<IShellItemArray> folders;
    if (FAILED(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.OutVoid()))) return false;
    DWORD count = 0;
    if (FAILED(folders->GetCount(&count))) return false;
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IShellItem> folder;
        if (FAILED(folders->GetItemAt(i, folder.Out()))) continue;
        // A name that cannot be read gives an empty path for this folder.
        TaskString name;
        folder->GetDisplayName(SIGDN_DESKTOPABSOLUTEEDITING, name.Out());
        WideText path(name.Get());
        paths->PushCopy(path);
    }
    return true;
}

}  // namespace plugin
