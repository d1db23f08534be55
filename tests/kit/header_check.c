/* The published header alone, compiled under each C and C++ standard the kit supports with every
 * warning an error (C89 to C17, C++98 to C++20): it must need nothing else, and its layout checks
 * must hold there. */
#include "shell_libraries.h"

ShlibResult KitHeaderCheck(void* resolver, const ShlibChar* name, ShlibIdList* id_list);
ShlibResult KitHeaderCheckAll(void* resolver, ShlibIdList* id_list);

/* The Libraries folder's UTF-16 text as the header offers it, in every standard. */
static const ShlibChar kit_libraries[] = SHLIB_LIBRARIES_FOLDER_GUID_UTF16;
#if defined(_WIN32)
static const WCHAR kit_libraries_wide[] = SHLIB_LIBRARIES_FOLDER_GUID_W;
SHLIB_ASSERT(wide_guid_length, sizeof kit_libraries_wide == sizeof kit_libraries);
#endif

ShlibResult KitHeaderCheck(void* resolver, const ShlibChar* name, ShlibIdList* id_list) {
    ShlibLookup* lookup = SHLIB_LOOKUP_OF(resolver);
    ShlibWideText text = {0, 0, 0};
    const ShlibResult result = lookup->table->lookup_by_name(lookup, name, id_list);
    if (result != SHLIB_OK) return result;
    return lookup->table->lookup_by_id_list(lookup, *id_list, &text, &text);
}

ShlibResult KitHeaderCheckAll(void* resolver, ShlibIdList* id_list) {
#if defined(_WIN32)
    const ShlibResult wide = KitHeaderCheck(resolver, kit_libraries_wide, id_list);
    if (wide != SHLIB_OK) return wide;
#endif
    return KitHeaderCheck(resolver, kit_libraries, id_list);
}
