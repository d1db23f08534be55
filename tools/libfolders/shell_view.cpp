// The tool's own walk of the shell, through the same documented API on both platforms.
#include "shell_view.h"

#include <cstring>

namespace libfolders {
namespace {

// The cast relies on WCHAR being a 16-bit unit, like char16_t. Null becomes an empty text, since a
// string cannot be built from a null pointer.
std::u16string TextOf(const WCHAR* text) {
    return text == nullptr ? std::u16string() : std::u16string(reinterpret_cast<const char16_t*>(text));
}

// A name of the item, or false when the shell refuses it.
bool NameOf(IShellItem* item, SIGDN kind, std::u16string* name) {
    TaskText text;
    // Success with no text counts as a refusal too; *name is then left as it was.
    if (FAILED(item->GetDisplayName(kind, text.Out())) || !text) return false;
    *name = TextOf(text.Get());
    return true;
}

// Windows 7 (6.1) or later, as libraries need.
bool VersionHasLibraries() {
    OSVERSIONINFOW version;
    std::memset(&version, 0, sizeof version);
    // GetVersionExW reads the size to tell which structure it was given and fails if it is not
    // set.
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version)) return false;
    // The minor version matters only under major 6: 6.0 is refused, while 6.1 and 10.0 pass.
    return version.dwMajorVersion > 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion >= 1);
}

// Loading the item as a library is itself the test for being one: any other item fails here and
// leaves the facts untouched.
void ReadFolders(IShellItem* item, ItemFacts* facts) {
    Com<IShellLibrary> library;
    if (FAILED(SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, library.OutVoid())) || !library) return;
    // Set before the folders are asked for, so a library whose folder list fails still counts as a
    // library, with no folders.
    facts->is_library = true;
    Com<IShellItemArray> folders;
    if (FAILED(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.OutVoid())) || !folders) return;
    DWORD count = 0;
    if (FAILED(folders->GetCount(&count))) return;
    for (DWORD i = 0; i < count; ++i) {
        Com<IShellItem> folder;
        if (FAILED(folders->GetItemAt(i, folder.Out())) || !folder) continue;
        std::u16string path;
        // The result is ignored on purpose of the count: a folder whose name is refused is added
        // with an empty path, while one that cannot be fetched at all is left out.
        NameOf(folder.Get(), SIGDN_DESKTOPABSOLUTEEDITING, &path);
        facts->folders.push_back(path);
    }
}

// The known folder the manager finds for an IDList.
bool KnownFolderOf(IKnownFolderManager* manager, const ITEMIDLIST* id_list, GUID* id) {
    Com<IKnownFolder> folder;
    // The manager is null on systems before 6.1 or when its creation failed; no child then has a
    // known folder.
    if (manager == nullptr || FAILED(manager->FindFolderFromIDList(id_list, folder.Out())) || !folder) return false;
    return SUCCEEDED(folder->GetId(id));
}

// Needs view->libraries to be set, both to open the folder and to make each child's list absolute.
void ReadChildren(IKnownFolderManager* manager, ShellView* view) {
    Com<IShellFolder> folder;
    if (FAILED(SHBindToObject(nullptr, view->libraries.Get(), nullptr, IID_IShellFolder, folder.OutVoid())) ||
        !folder)
        return;
    Com<IEnumIDList> items;
    folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, items.Out());
    // EnumObjects can return the success code S_FALSE with no enumerator, so the pointer is tested
    // and not the result.
    if (!items) return;
    // One child a call: a different batching from the plug-in's, on purpose.
    for (;;) {
        // Declared inside the loop so that every call to Next starts with an empty list.
        IdList child;
        ULONG fetched = 0;
        // The end of the list and an error both stop the walk; the children read so far stay in
        // the view.
        if (items->Next(1, child.Out(), &fetched) != S_OK || fetched != 1 || !child) break;
        ShellChild entry;
        *entry.id_list.Out() = ILCombine(view->libraries.Get(), child.Get());
        // The enumerator's lists are relative to the Libraries folder, while the calls below need
        // one that starts at the desktop. ILCombine returns null when memory runs out, and that
        // child is skipped.
        if (!entry.id_list) continue;
        entry.facts = FactsOfIdList(entry.id_list.Get());
        entry.has_known_folder = KnownFolderOf(manager, entry.id_list.Get(), &entry.known_folder);
        view->children.push_back(std::move(entry));
    }
}

}  // namespace

// CoInitialize returns S_FALSE when COM is already initialised on the thread; that counts as
// success and needs its own CoUninitialize. A refusal, as for a different threading model, must
// not be balanced by one.
ComScope::ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope() {
    if (initialized_) CoUninitialize();
}

// Folders come in the order of the children and are not merged, so one that two libraries share
// appears twice.
std::vector<std::u16string> ShellView::AllFolders() const {
    std::vector<std::u16string> all;
    for (const ShellChild& child : children)
        all.insert(all.end(), child.facts.folders.begin(), child.facts.folders.end());
    return all;
}

ItemFacts FactsOfItem(IShellItem* item) {
    ItemFacts facts;
    if (item == nullptr) return facts;
    facts.exists = true;
    ReadFolders(item, &facts);
    // The display name is asked for only once the parsing name was given, so names_known means
    // both were read; when it is false, the parsing name may still be filled.
    facts.names_known = NameOf(item, SIGDN_PARENTRELATIVEPARSING, &facts.parsing) &&
                        NameOf(item, SIGDN_NORMALDISPLAY, &facts.display);
    return facts;
}

ItemFacts FactsOfIdList(const ITEMIDLIST* id_list) {
    Com<IShellItem> item;
    if (id_list == nullptr || FAILED(SHCreateItemFromIDList(id_list, IID_IShellItem, item.OutVoid()))) return {};
    return FactsOfItem(item.Get());
}

ItemFacts FactsOfKnownFolder(const GUID& id) {
    Com<IShellItem> item;
    if (FAILED(SHGetKnownFolderItem(id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.OutVoid()))) return {};
    return FactsOfItem(item.Get());
}

// An empty list is the sign of failure, which ReadShell turns into has_libraries_folder.
IdList KnownFolderIdList(const GUID& id) {
    IdList list;
    if (FAILED(SHGetKnownFolderIDList(id, 0, nullptr, list.Out()))) list.Reset();
    return list;
}

// Gives an empty text for a null list, for one that makes no item and for a refused name alike.
std::u16string AbsoluteName(const ITEMIDLIST* id_list) {
    Com<IShellItem> item;
    std::u16string name;
    if (id_list != nullptr && SUCCEEDED(SHCreateItemFromIDList(id_list, IID_IShellItem, item.OutVoid())) && item)
        NameOf(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING, &name);
    return name;
}

// Fills the view in dependent steps: the manager first, then the Libraries folder, then its
// children, which need both.
void ReadShell(ShellView* view) {
    Com<IKnownFolderManager> manager;
    if (VersionHasLibraries()) {
        // Below 6.1 neither flag is touched, so manager_failed tells a failed creation from a
        // system that is too old.
        view->supported = SUCCEEDED(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER,
                                                     IID_IKnownFolderManager, manager.OutVoid())) &&
                          manager;
        view->manager_failed = !view->supported;
    }
    // Asked whatever the version test said, so the presence of the folder is found independently
    // of the manager.
    view->libraries = KnownFolderIdList(FOLDERID_UsersLibraries);
    view->has_libraries_folder = static_cast<bool>(view->libraries);
    if (!view->has_libraries_folder) return;
    view->libraries_display = FactsOfIdList(view->libraries.Get()).display;
    ReadChildren(manager.Get(), view);
}

}  // namespace libfolders
