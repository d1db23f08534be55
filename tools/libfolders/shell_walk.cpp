// The tool's own walk of the Libraries folder, through the same shell API on both platforms.
#include "platform.h"

#include "win32.h"

// Success includes S_FALSE for a thread that already has COM, and each success must be matched by
// one CoUninitialize; a failed call must not be.
ComScope::ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope() {
    if (initialized_) CoUninitialize();
}

void FreeIdList(void* id_list) { ILFree(static_cast<PIDLIST_ABSOLUTE>(id_list)); }

// Appends one absolute list per child, which the caller owns and releases with FreeIdList. On
// failure *children is unchanged and *error says why.
bool ListLibrariesFolder(std::vector<void*>* children, std::string* error) {
    PIDLIST_ABSOLUTE libraries = nullptr;
    if (FAILED(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &libraries))) {
        *error = "this shell has no Libraries folder";
        return false;
    }
    IShellFolder* folder = nullptr;
    if (FAILED(SHBindToObject(nullptr, libraries, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)))) {
        ILFree(libraries);
        *error = "the Libraries folder cannot be opened";
        return false;
    }
    IEnumIDList* items = nullptr;
    folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &items);
    // Without an enumerator the folder is treated as empty, and the function still returns true.
    if (items != nullptr) {
        PITEMID_CHILD child = nullptr;
        ULONG fetched = 0;
        while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
            // ILCombine copies both parts into a new list, so the child can be freed at once;
            // `libraries` has to live until the loop ends.
            PIDLIST_ABSOLUTE absolute = ILCombine(libraries, child);
            ILFree(child);
            if (absolute != nullptr) children->push_back(absolute);
        }
        items->Release();
    }
    folder->Release();
    ILFree(libraries);
    return true;
}
