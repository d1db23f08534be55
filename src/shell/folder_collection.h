// Collecting the file-system folders of one library, or of every library, as full paths.
#pragma once

#include "containers/item_vector.h"
#include "containers/text_vector.h"
#include "holders.h"

namespace plugin {

// The text names one library (a name or a known folder's GUID) or, as the Libraries folder's
// GUID, all of them. Appends each folder's path; false only when the text names no item.
[[nodiscard]] bool CollectLibraryFolders(const WCHAR* text, TextVector* paths);

// Appends an item for every child of the Libraries folder; true also when there are none.
[[nodiscard]] bool CollectAllLibraries(ItemVector* items);

// Loads one library and appends the paths of its folders; the item's reference is released last.
// True when the library was loaded and its folder list read.
[[nodiscard]] bool AppendLibraryFolders(ComPtr<IShellItem> library_item, TextVector* paths);

}  // namespace plugin
