#include "direct_shell.h"

namespace bench {
namespace {

// As many children per IEnumIDList::Next as the plug-in asks for, so that both make the same calls.
constexpr ULONG BATCH = 2048;
constexpr SHCONTF ALL_CHILDREN = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

// The Libraries folder's own list and the enumerator of its children (null when it lists nothing).
bool OpenLibraries(PIDLIST_ABSOLUTE* libraries, IEnumIDList** children) {
    *children = nullptr;
    if (FAILED(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries))) return false;
    IShellFolder* folder = nullptr;
    if (FAILED(SHBindToObject(nullptr, *libraries, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)))) {
        ILFree(*libraries);
        return false;
    }
    folder->EnumObjects(nullptr, ALL_CHILDREN, children);
    folder->Release();
    return true;
}

IShellItem* ChildItem(PCIDLIST_ABSOLUTE libraries, PCUITEMID_CHILD child) {
    PIDLIST_ABSOLUTE absolute = ILCombine(libraries, child);
    IShellItem* item = nullptr;
    SHCreateItemFromIDList(absolute, IID_IShellItem, reinterpret_cast<void**>(&item));
    ILFree(absolute);
    return item;
}

void AppendFolders(IShellItem* item, std::vector<std::u16string>* paths) {
    IShellLibrary* library = nullptr;
    if (FAILED(SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, reinterpret_cast<void**>(&library)))) return;
    IShellItemArray* folders = nullptr;
    if (SUCCEEDED(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, reinterpret_cast<void**>(&folders)))) {
        DWORD count = 0;
        folders->GetCount(&count);
        for (DWORD i = 0; i < count; ++i) {
            IShellItem* folder = nullptr;
            if (FAILED(folders->GetItemAt(i, &folder))) continue;
            LPWSTR name = nullptr;
            folder->GetDisplayName(SIGDN_DESKTOPABSOLUTEEDITING, &name);
            paths->emplace_back(name != nullptr ? name : u"");
            CoTaskMemFree(name);
            folder->Release();
        }
        folders->Release();
    }
    library->Release();
}

bool HasName(IShellItem* item, const WCHAR* name) {
    LPWSTR parsing = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, &parsing))) return false;
    const bool same = _wcsicmp(name, parsing) == 0;
    CoTaskMemFree(parsing);
    return same;
}

}  // namespace

bool DirectCollectAll(std::vector<std::u16string>* paths) {
    PIDLIST_ABSOLUTE libraries = nullptr;
    IEnumIDList* children = nullptr;
    if (!OpenLibraries(&libraries, &children)) return false;
    PITEMID_CHILD batch[BATCH];
    HRESULT more = children != nullptr ? S_OK : S_FALSE;
    while (more == S_OK) {
        ULONG fetched = 0;
        more = children->Next(BATCH, batch, &fetched);
        for (ULONG i = 0; i < fetched; ++i) {
            IShellItem* item = ChildItem(libraries, batch[i]);
            ILFree(batch[i]);
            if (item == nullptr) continue;
            AppendFolders(item, paths);
            item->Release();
        }
    }
    if (children != nullptr) children->Release();
    ILFree(libraries);
    return true;
}

PIDLIST_ABSOLUTE DirectFind(const WCHAR* name) {
    PIDLIST_ABSOLUTE libraries = nullptr;
    IEnumIDList* children = nullptr;
    if (!OpenLibraries(&libraries, &children)) return nullptr;
    PIDLIST_ABSOLUTE found = nullptr;
    PITEMID_CHILD batch[BATCH];
    HRESULT more = children != nullptr ? S_OK : S_FALSE;
    while (more == S_OK) {
        ULONG fetched = 0;
        more = children->Next(BATCH, batch, &fetched);
        for (ULONG i = 0; i < fetched; ++i) {
            if (found == nullptr) {
                IShellItem* item = ChildItem(libraries, batch[i]);
                if (item != nullptr && HasName(item, name)) found = ILCombine(libraries, batch[i]);
                if (item != nullptr) item->Release();
            }
            ILFree(batch[i]);
        }
    }
    if (children != nullptr) children->Release();
    ILFree(libraries);
    return found;
}

}  // namespace bench
