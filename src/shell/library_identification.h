// Naming a library, or the Libraries folder itself, from its absolute IDList.
#pragma once

#include "containers/wide_text.h"
#include "known_folders.h"

namespace plugin {

// The Libraries folder's parsing name: its known-folder GUID in registry form, exactly so.
extern const WCHAR LIBRARIES_GUID_TEXT[39];

// True when the IDList is a library or the Libraries folder: its parsing name (the text that
// FindLibraryIdList takes back) and its display name are stored, both or neither.
[[nodiscard]] bool IdentifyLibrary(KnownFolderCache* cache, PCIDLIST_ABSOLUTE id_list, WideText* parsing_name,
                     WideText* display_name);

}  // namespace plugin
