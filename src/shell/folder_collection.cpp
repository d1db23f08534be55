#include "folder_collection.h"

#include "containers/text_vector_push.h"
#include "known_folders.h"
#include "libraries_folder.h"

namespace plugin {

bool CollectLibraryFolders(const WCHAR* text, TextVector* paths) {
    ItemVector items;
    GUID folder_id;
    if (ParseGuidText(text, &folder_id) && IsUsersLibrariesGuid(folder_id)) {
        (void)CollectAllLibraries(&items);  // whatever it appended is used, possibly nothing
    } else {
        const ComPtr<IShellItem> item = ItemFromNameOrGuid(text);
        if (!item) return false;
        (void)items.Push(item.Get());  // an item that finds no room is dropped: nothing to collect
    }
    // Each library is handed on with a reference of its own, which it releases when done. One that
    // cannot be loaded or read contributes nothing, and the walk goes on.
    for (uint32_t i = 0; i < items.Count(); ++i)
        (void)AppendLibraryFolders(ComPtr<IShellItem>::Share(items[i]), paths);
    return true;
}

bool CollectAllLibraries(ItemVector* items) {
    LibrariesFolder libraries;
    const LibrariesFolder::Opened opened = libraries.Open();
    if (opened == LibrariesFolder::Opened::Failed) return false;
    // This walk's own rule: a folder that gives no enumerator has nothing to list, which is no
    // failure (the name lookup counts it as "not found").
    if (opened == LibrariesFolder::Opened::NoEnumerator) return true;

    if (libraries.Gather() != GatherResult::Gathered) return false;
    for (uint32_t i = 0; i < libraries.Count(); ++i) {
        const ComPtr<IShellItem> item = libraries.ChildItem(i);
        if (item) (void)items->Push(item.Get());  // an item that finds no room is dropped
    }
    return true;
}

bool AppendLibraryFolders(ComPtr<IShellItem> library_item, TextVector* paths) {
    ComPtr<IShellLibrary> library;
    if (FAILED(SHLoadLibraryFromItem(library_item.Get(), STGM_READ, IID_IShellLibrary, library.OutVoid())))
        return false;
    ComPtr<IShellItemArray> folders;
    if (FAILED(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.OutVoid()))) return false;
    DWORD count = 0;
    if (FAILED(folders->GetCount(&count))) return false;
    // The kept root's heap, loaded once for this library's paths: every element's block and every
    // temporary's go through it; and StringAssign, kept once found.
    const HostHeap heap = HostHeap::Kept();
    StringAssigner assign;
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IShellItem> folder;
        if (FAILED(folders->GetItemAt(i, folder.Out()))) continue;
        // Not examined: a name that cannot be read gives an empty path for this folder.
        TaskString name;
        (void)folder->GetDisplayName(SIGDN_DESKTOPABSOLUTEEDITING, name.Out());
        WideText path(assign, name.Get());
        (void)paths->PushCopy(heap, path);  // a path that finds no room is dropped, silently
        path.Destroy(heap);                 // the temporary's block, as its end of scope would
    }
    return true;
}

}  // namespace plugin
