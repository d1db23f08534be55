// Known-folder services: the per-object manager cache, GUID texts, and turning a library's name
// or GUID into a shell item.
#pragma once

#include <cstddef>

#include "holders.h"
#include "host/host_interface.h"

namespace plugin {

// Embedded in each object that uses the shell; constructed and destroyed with its owner.
struct KnownFolderCache {
    bool com_initialized;           // CoInitialize succeeded (S_OK or S_FALSE) for the owner
    IKnownFolderManager* manager;   // created once, on first use, on Windows 7 or later
    bool manager_tried;             // the creation was attempted

    // Initialises COM for the constructing thread; no manager yet.
    void Construct();
    // Releases the manager, then balances the COM initialisation.
    void Destroy();
    // The manager with a reference for the caller, or empty when there is none.
    [[nodiscard]] ComPtr<IKnownFolderManager> GetManager();
    // The known-folder GUID of an absolute IDList.
    [[nodiscard]] bool GetFolderId(PCIDLIST_ABSOLUTE id_list, GUID* folder_id);
    [[nodiscard]] bool IsLibrariesFolder(PCIDLIST_ABSOLUTE id_list);
};
static_assert(sizeof(KnownFolderCache) == 12, "three words inside the objects' data");
static_assert(offsetof(KnownFolderCache, manager) == 4 && offsetof(KnownFolderCache, manager_tried) == 8,
              "com_initialized, manager, manager_tried");

// Reads the registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" with the C library's lenient
// formatted input; true when all ten fields converted.
[[nodiscard]] bool ParseGuidText(const WCHAR* text, GUID* guid);
[[nodiscard]] bool IsUsersLibrariesGuid(const GUID& guid);

// Shell items, or empty holders.
[[nodiscard]] ComPtr<IShellItem> ItemFromKnownFolder(REFKNOWNFOLDERID folder_id);
[[nodiscard]] ComPtr<IShellItem> ItemFromLibraryName(const WCHAR* name);
// A 38-unit GUID text names a known folder; any other text is a name under the Libraries folder.
[[nodiscard]] ComPtr<IShellItem> ItemFromNameOrGuid(const WCHAR* text);

}  // namespace plugin
