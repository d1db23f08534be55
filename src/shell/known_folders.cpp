#include "known_folders.h"

#include "host/diagnostics.h"
#include "wide_chars.h"

namespace plugin {
namespace {

constexpr size_t GUID_TEXT_UNITS = 38;

// Libraries exist from Windows 6.1 (Windows 7) on; a failing query counts as too old.
bool SystemHasLibraries() {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version)) return false;
    return version.dwMajorVersion > 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion >= 1);
}

}  // namespace

void KnownFolderCache::Construct() {
    com_initialized = SUCCEEDED(CoInitialize(nullptr));
    manager = nullptr;
    manager_tried = false;
}

void KnownFolderCache::Destroy() {
    if (manager != nullptr) manager->Release();
    manager = nullptr;
    if (com_initialized) CoUninitialize();
    com_initialized = false;
}

ComPtr<IKnownFolderManager> KnownFolderCache::GetManager() {
    if (!manager_tried) {
        if (SystemHasLibraries()) {
            HRESULT result = CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL,
                                              IID_IKnownFolderManager,
                                              reinterpret_cast<void**>(&manager));
            if (FAILED(result)) {
                manager = nullptr;
                ReportError(REPORT_SEVERITY_ERROR, MSG_MANAGER_FAILED, static_cast<unsigned>(result));
            }
        }
        manager_tried = true;
    }
    return ComPtr<IKnownFolderManager>::Share(manager);
}

bool KnownFolderCache::GetFolderId(PCIDLIST_ABSOLUTE id_list, GUID* folder_id) {
    const ComPtr<IKnownFolderManager> known = GetManager();
    if (!known) return false;
    ComPtr<IKnownFolder> folder;
    if (FAILED(known->FindFolderFromIDList(id_list, folder.Out()))) return false;
    return SUCCEEDED(folder->GetId(folder_id));
}

bool KnownFolderCache::IsLibrariesFolder(PCIDLIST_ABSOLUTE id_list) {
    GUID folder_id;
    if (!GetFolderId(id_list, &folder_id)) return false;
    return IsUsersLibrariesGuid(folder_id);
}

bool ParseGuidText(const WCHAR* text, GUID* guid) {
    unsigned short group4 = 0;
    unsigned short bytes[6] = {};
    const int converted = swscanf_s(
        text, W16("{%08x-%04hx-%04hx-%04hx-%02hx%02hx%02hx%02hx%02hx%02hx}"), &guid->Data1,
        &guid->Data2, &guid->Data3, &group4, &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4],
        &bytes[5]);
    if (converted != 10) return false;
    // The fourth group is read as one number: its high byte comes first.
    guid->Data4[0] = static_cast<unsigned char>(group4 >> 8);
    guid->Data4[1] = static_cast<unsigned char>(group4 & 0xFF);
    for (int i = 0; i < 6; ++i) guid->Data4[2 + i] = static_cast<unsigned char>(bytes[i] & 0xFF);
    return true;
}

bool IsUsersLibrariesGuid(const GUID& guid) { return IsEqualGUID(guid, FOLDERID_UsersLibraries) != 0; }

ComPtr<IShellItem> ItemFromKnownFolder(REFKNOWNFOLDERID folder_id) {
    ComPtr<IShellItem> item;
    // Not examined: only the item counts, and it stays empty unless the shell filled it.
    (void)SHGetKnownFolderItem(folder_id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.OutVoid());
    return item;
}

ComPtr<IShellItem> ItemFromLibraryName(const WCHAR* name) {
    const ComPtr<IShellItem> libraries = ItemFromKnownFolder(FOLDERID_UsersLibraries);
    ComPtr<IShellItem> item;
    if (!libraries) return item;
    (void)SHCreateItemFromRelativeName(libraries.Get(), name, nullptr, IID_IShellItem, item.OutVoid());  // as above
    return item;
}

ComPtr<IShellItem> ItemFromNameOrGuid(const WCHAR* text) {
    // Only the enumerator's reading asks for the full 38-unit form: a short GUID text that would
    // still convert is a name here, though FindLibraryIdList and the Libraries-folder test of
    // CollectLibraryFolders take it as a GUID. Callers see the difference; keep it.
    GUID folder_id;
    if (TextLength(text) == GUID_TEXT_UNITS && ParseGuidText(text, &folder_id))
        return ItemFromKnownFolder(folder_id);
    return ItemFromLibraryName(text);
}

}  // namespace plugin
