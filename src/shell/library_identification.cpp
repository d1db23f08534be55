/*
 * Names an absolute IDList by first trying its shell item as a library, and only if that fails
 * comparing the list with the Libraries folder. Both names are fetched into local holders before
 * either output is assigned, so a failed call leaves the caller's texts untouched.
 */
#include "library_identification.h"

#include "holders.h"

namespace plugin {

const WCHAR LIBRARIES_GUID_TEXT[39] = W16("{A302545D-DEFF-464b-ABE8-61C8648D939B}");

bool IdentifyLibrary(KnownFolderCache* cache, PCIDLIST_ABSOLUTE id_list, WideText* parsing_name,
                     WideText* display_name) {
    ComPtr<IShellItem> item;
    if (FAILED(SHCreateItemFromIDList(id_list, IID_IShellItem, item.OutVoid()))) return false;

    // Opening the item as a library is the proof that it is one; nothing else is asked of it.
    ComPtr<IShellLibrary> library;
    const bool is_library =
        SUCCEEDED(SHLoadLibraryFromItem(item.Get(), STGM_READ, IID_IShellLibrary, library.OutVoid()));
    if (!is_library && !cache->IsLibrariesFolder(id_list)) return false;

    TaskString shell_parsing_name;
    if (is_library &&
        FAILED(item->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, shell_parsing_name.Out())))
        return false;
    TaskString shell_display_name;
    if (FAILED(item->GetDisplayName(SIGDN_NORMALDISPLAY, shell_display_name.Out()))) return false;

    // FindLibraryIdList parses the GUID text back to the folder, while a library's own name is
    // matched among the folder's children.
    parsing_name->Assign(is_library ? shell_parsing_name.Get() : LIBRARIES_GUID_TEXT);
    display_name->Assign(shell_display_name.Get());
    return true;
}

}  // namespace plugin
