// The tool's own walk of the shell, through the same documented API on both platforms.
#include "shell_view.h"

#include <cstring>

#include "text_utf8.h"

namespace libfolders {
namespace {

// A name of the item, or false when the shell refuses it.
bool NameOf(IShellItem* item, SIGDN kind, std::u16string* name) {
    // Frees the shell's text on every return; *name is written only on success, so a caller's
    // empty string stays empty after a refusal.
    TaskText text;
    if (FAILED(item->GetDisplayName(kind, text.Out())) || !text) return false;
    *name = TextOf(text.Get());
    return true;
}

// Windows 7 (6.1) or later, as libraries need.
bool VersionHasLibraries() {
    OSVERSIONINFOW version;
    std::memset(&version, 0, sizeof version);
    // GetVersionExW reads the size to learn which structure it was given and fails when it is not
    // set.
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version)) return false;
    // The minor version counts only under major 6: 6.0 fails, while 6.1, 6.2 and 10.0 pass.
    return version.dwMajorVersion > 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion >= 1);
}

// The editing names of a library's folders of one kind, in the shell's order; the result of GetFolders.
HRESULT FoldersOf(IShellLibrary* library, LIBRARYFOLDERFILTER filter, std::vector<std::u16string>* names) {
    Com<IShellItemArray> folders;
    const HRESULT listed = library->GetFolders(filter, IID_IShellItemArray, folders.OutVoid());
    // A success without an array becomes E_POINTER, so that callers testing FAILED do not take it
    // for an empty library.
    if (FAILED(listed) || !folders) return FAILED(listed) ? listed : E_POINTER;
    DWORD count = 0;
    if (FAILED(folders->GetCount(&count))) return E_FAIL;
    for (DWORD i = 0; i < count; ++i) {
        Com<IShellItem> folder;
        if (FAILED(folders->GetItemAt(i, folder.Out())) || !folder) continue;
        std::u16string path;
        NameOf(folder.Get(), SIGDN_DESKTOPABSOLUTEEDITING, &path);
        names->push_back(path);
    }
    // Hands back the original success code, not a plain S_OK, because ReadFolders tells S_OK from
    // S_FALSE to set every_location.
    return listed;
}

// Opening the item is itself the test for a library: on failure is_library stays false, the
// folders stay empty and load_result keeps the reason.
void ReadFolders(IShellItem* item, ItemFacts* facts) {
    Com<IShellLibrary> library;
    facts->load_result = SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, library.OutVoid());
    if (FAILED(facts->load_result) || !library) return;
    facts->is_library = true;
    const HRESULT listed = FoldersOf(library.Get(), LFF_STORAGEITEMS, &facts->folders);
    if (FAILED(listed)) return;
    facts->every_location = listed == S_OK;
    std::vector<std::u16string> all;
    if (FAILED(FoldersOf(library.Get(), LFF_ALLITEMS, &all))) return;
    // What the whole list has beyond the storage folders, each met in order.
    size_t next = 0;
    // Relies on both lists having the same order. With storage folders A, C and the whole list A,
    // B, C, next goes to 1 at A, B does not match C and is put aside, then C moves next to 2.
    for (const std::u16string& name : all) {
        if (next < facts->folders.size() && facts->folders[next] == name) {
            ++next;
        } else {
            facts->other_items.push_back(name);
        }
    }
}

// The known folder the manager finds for an IDList.
bool KnownFolderOf(IKnownFolderManager* manager, const ITEMIDLIST* id_list, GUID* id) {
    Com<IKnownFolder> folder;
    // The manager is null when the Windows version is too old or its creation failed; children
    // then simply have no known folder.
    if (manager == nullptr || FAILED(manager->FindFolderFromIDList(id_list, folder.Out())) || !folder) return false;
    return SUCCEEDED(folder->GetId(id));
}

// Every child of a folder as an absolute IDList, in the folder's order.
std::vector<IdList> ChildrenOf(const ITEMIDLIST* parent) {
    std::vector<IdList> lists;
    Com<IShellFolder> folder;
    if (FAILED(SHBindToObject(nullptr, parent, nullptr, IID_IShellFolder, folder.OutVoid())) || !folder) return lists;
    Com<IEnumIDList> items;
    folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, items.Out());
    // EnumObjects may answer S_FALSE, a success code, and give no enumerator, so the pointer is
    // tested instead of the result.
    if (!items) return lists;
    // One child a call: a different batching from the plug-in's, on purpose.
    for (;;) {
        IdList child;
        ULONG fetched = 0;
        if (items->Next(1, child.Out(), &fetched) != S_OK || fetched != 1 || !child) break;
        // The enumerator gives lists relative to the parent. ILCombine allocates a new absolute
        // one, which the vector takes over, while the relative one is freed at the end of each
        // pass; a failed combination skips that child.
        IdList absolute;
        *absolute.Out() = ILCombine(parent, child.Get());
        if (absolute) lists.push_back(std::move(absolute));
    }
    return lists;
}

void ReadChildren(IKnownFolderManager* manager, ShellView* view) {
    for (IdList& list : ChildrenOf(view->libraries.Get())) {
        ShellChild entry;
        entry.id_list = std::move(list);
        // Reads through entry.id_list because the move above has left list empty.
        entry.facts = FactsOfIdList(entry.id_list.Get());
        entry.has_known_folder = KnownFolderOf(manager, entry.id_list.Get(), &entry.known_folder);
        view->children.push_back(std::move(entry));
    }
}

// The Desktop's library files: only those are asked to open as libraries.
void ReadDesktopLibraries(ShellView* view) {
    const IdList desktop = KnownFolderIdList(FOLDERID_Desktop);
    if (!desktop) return;
    for (IdList& list : ChildrenOf(desktop.Get())) {
        Com<IShellItem> item;
        std::u16string name;
        if (FAILED(SHCreateItemFromIDList(list.Get(), IID_IShellItem, item.OutVoid())) || !item ||
            !NameOf(item.Get(), SIGDN_PARENTRELATIVEPARSING, &name) || !EndsWithLibraryExtension(name))
            continue;
        // The known folder is not asked for here, so has_known_folder keeps its false for Desktop
        // entries.
        ShellChild entry;
        entry.facts = FactsOfItem(item.Get());
        if (!entry.facts.is_library) continue;
        entry.id_list = std::move(list);
        view->desktop_libraries.push_back(std::move(entry));
    }
}

}  // namespace

bool EndsWithLibraryExtension(const std::u16string& name) {
    static const std::u16string extension = u".library-ms";
    // The size test keeps substr in range and refuses a bare ".library-ms". For "A.LIBRARY-MS", 12
    // units long, the last 11 are lowered and match.
    return name.size() > extension.size() && AsciiCase(name.substr(name.size() - extension.size()), false) == extension;
}

ComScope::ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope() {
    // CoInitialize also succeeds with S_FALSE when COM was already initialised on the thread, and
    // that call needs its CoUninitialize too. A failed call must not be balanced.
    if (initialized_) CoUninitialize();
}

// Children that are no libraries add nothing, since their folders are empty. The Desktop's
// libraries are not included.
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
    // The display name is asked for only after the parsing name was given, so parsing can be
    // filled while names_known is false.
    facts.names_known = NameOf(item, SIGDN_PARENTRELATIVEPARSING, &facts.parsing) &&
                        NameOf(item, SIGDN_NORMALDISPLAY, &facts.display);
    return facts;
}

ItemFacts FactsOfIdList(const ITEMIDLIST* id_list) {
    Com<IShellItem> item;
    if (id_list == nullptr || FAILED(SHCreateItemFromIDList(id_list, IID_IShellItem, item.OutVoid()))) return {};
    return FactsOfItem(item.Get());
}

// When the shell has no item for the GUID, the default facts come back, with exists false.
ItemFacts FactsOfKnownFolder(const GUID& id) {
    Com<IShellItem> item;
    if (FAILED(SHGetKnownFolderItem(id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.OutVoid()))) return {};
    return FactsOfItem(item.Get());
}

IdList KnownFolderIdList(const GUID& id) {
    IdList list;
    if (FAILED(SHGetKnownFolderIDList(id, 0, nullptr, list.Out()))) list.Reset();
    return list;
}

std::u16string AbsoluteName(const ITEMIDLIST* id_list) {
    Com<IShellItem> item;
    std::u16string name;
    if (id_list != nullptr && SUCCEEDED(SHCreateItemFromIDList(id_list, IID_IShellItem, item.OutVoid())) && item)
        NameOf(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING, &name);
    return name;
}

void ReadShell(ShellView* view) {
    Com<IKnownFolderManager> manager;
    if (VersionHasLibraries()) {
        view->supported = SUCCEEDED(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER,
                                                     IID_IKnownFolderManager, manager.OutVoid())) &&
                          manager;
        // Set only inside the version test, so an older Windows leaves both flags false and can be
        // told from a manager that failed.
        view->manager_failed = !view->supported;
    }
    // Comes before the return below, so Desktop libraries are read even where there is no
    // Libraries folder. ReadChildren must wait until view->libraries is filled.
    ReadDesktopLibraries(view);
    view->libraries = KnownFolderIdList(FOLDERID_UsersLibraries);
    view->has_libraries_folder = static_cast<bool>(view->libraries);
    if (!view->has_libraries_folder) return;
    view->libraries_display = FactsOfIdList(view->libraries.Get()).display;
    ReadChildren(manager.Get(), view);
}

}  // namespace libfolders
