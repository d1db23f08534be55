/*
 * Finds with bare shell calls what the plug-in is asked for. ForEachChild opens the Libraries
 * folder and passes each child, with the folder's own list, to a callback: DirectCollectAll
 * appends the names of the child's folders, and DirectFind keeps the first child whose name
 * matches. Lists, objects and strings sit in holders, so the early returns need no clean-up of
 * their own.
 */
#include "direct_shell.h"

#include "shell/holders.h"

namespace {
// Owned takes its freeing function as a template argument, so ILFree is wrapped in one that takes
// the child type.
void FreeChild(PITEMID_CHILD child) { ILFree(child); }
}  // namespace

namespace bench {
namespace {

using plugin::AbsoluteIdList;
using plugin::ComPtr;
using plugin::TaskString;

// As many children per IEnumIDList::Next as the plug-in asks for, so that both make the same calls.
constexpr ULONG BATCH = 2048;
constexpr SHCONTF ALL_CHILDREN = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

// The Libraries folder's own list and the enumerator of its children (empty when it lists nothing).
bool OpenLibraries(AbsoluteIdList* libraries, ComPtr<IEnumIDList>* children) {
    if (FAILED(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries->Out()))) return false;
    ComPtr<IShellFolder> folder;
    if (FAILED(SHBindToObject(nullptr, libraries->Get(), nullptr, IID_IShellFolder, folder.OutVoid()))) return false;
    folder->EnumObjects(nullptr, ALL_CHILDREN, children->Out());
    return true;
}

ComPtr<IShellItem> ChildItem(PCIDLIST_ABSOLUTE libraries, PCUITEMID_CHILD child) {
    const AbsoluteIdList absolute(ILCombine(libraries, child));
    ComPtr<IShellItem> item;
    // On failure the item stays empty, which both callers test before using it.
    SHCreateItemFromIDList(absolute.Get(), IID_IShellItem, item.OutVoid());
    return item;
}

void AppendFolders(IShellItem* item, std::vector<std::u16string>* paths) {
    ComPtr<IShellLibrary> library;
    // A child that does not load as a library adds nothing, and the walk goes on.
    if (FAILED(SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, library.OutVoid()))) return;
    ComPtr<IShellItemArray> folders;
    if (FAILED(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.OutVoid()))) return;
    DWORD count = 0;
    folders->GetCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IShellItem> folder;
        if (FAILED(folders->GetItemAt(i, folder.Out()))) continue;
        TaskString name;
        folder->GetDisplayName(SIGDN_DESKTOPABSOLUTEEDITING, name.Out());
        // A folder without a name still takes its place as an empty text, while one that cannot be
        // fetched is left out.
        paths->emplace_back(name.Get() != nullptr ? name.Get() : u"");
    }
}

bool HasName(IShellItem* item, const WCHAR* name) {
    TaskString parsing;
    if (FAILED(item->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, parsing.Out()))) return false;
    return _wcsicmp(name, parsing.Get()) == 0;
}

// Calls `each` with every child of the Libraries folder, in batches of BATCH; each child's list is
// freed after it. False when the folder cannot be opened.
template <typename Each>
bool ForEachChild(const Each& each) {
    AbsoluteIdList libraries;
    ComPtr<IEnumIDList> children;
    if (!OpenLibraries(&libraries, &children)) return false;
    PITEMID_CHILD batch[BATCH];
    // Without an enumerator the loop is skipped and the answer is still true: the folder opened
    // but listed nothing.
    HRESULT more = children ? S_OK : S_FALSE;
    while (more == S_OK) {
        ULONG fetched = 0;
        // Next answers S_FALSE when it gives fewer than asked, and that last batch is still
        // handled below: 5000 children come as 2048, 2048 and 904.
        more = children->Next(BATCH, batch, &fetched);
        for (ULONG i = 0; i < fetched; ++i) {
            const plugin::Owned<PITEMID_CHILD, &FreeChild> child(batch[i]);
            each(libraries.Get(), child.Get());
        }
    }
    return true;
}

}  // namespace

bool DirectCollectAll(std::vector<std::u16string>* paths) {
    return ForEachChild([paths](PCIDLIST_ABSOLUTE libraries, PCUITEMID_CHILD child) {
        const ComPtr<IShellItem> item = ChildItem(libraries, child);
        if (item) AppendFolders(item.Get(), paths);
    });
}

PIDLIST_ABSOLUTE DirectFind(const WCHAR* name) {
    AbsoluteIdList found;
    ForEachChild([&found, name](PCIDLIST_ABSOLUTE libraries, PCUITEMID_CHILD child) {
        // The callback cannot stop the walk, so after a match the remaining children are only
        // fetched and freed.
        if (found.Get() != nullptr) return;
        const ComPtr<IShellItem> item = ChildItem(libraries, child);
        if (item && HasName(item.Get(), name)) *found.Out() = ILCombine(libraries, child);
    });
    // Detach hands the list to the caller; otherwise the holder would free it on return.
    return found.Detach();
}

}  // namespace bench
