/* The published header alone, compiled under each C and C++ standard the kit supports with every
 * warning an error: it must need nothing else, and its layout checks must hold there. */
#include "shell_libraries.h"

ShlibResult KitHeaderCheck(void* resolver, const ShlibChar* name, ShlibIdList* id_list);

ShlibResult KitHeaderCheck(void* resolver, const ShlibChar* name, ShlibIdList* id_list) {
    ShlibLookup* lookup = SHLIB_LOOKUP_OF(resolver);
    ShlibWideText text = {0, 0, 0};
    const ShlibResult result = lookup->table->lookup_by_name(lookup, name, id_list);
    if (result != SHLIB_OK) return result;
    return lookup->table->lookup_by_id_list(lookup, *id_list, &text, &text);
}
