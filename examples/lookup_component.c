/* The resolver's two lookups as a component makes them: LookupByName, then LookupByIdList on the
 * list it gave, through the LibraryLookup table at the object's address + 76. */
#include "lookup_component.h"

#include <stdio.h>

#include "sample_print.h"

int LookupComponentNames(ShlibLookup* lookup, ShlibConstIdList id_list, ShlibWideText* parsing_name,
                         ShlibWideText* display_name, int* named) {
    const ShlibResult result = lookup->table->lookup_by_id_list(lookup, id_list, parsing_name, display_name);
    *named = 0;
    printf("  LookupByIdList: ");
    SamplePrintResult(result);
    switch (result) {
    case SHLIB_OK:
        printf("\n  parsing name ");
        SamplePrintText(parsing_name->data, parsing_name->count);
        printf("\n  display name ");
        SamplePrintText(display_name->data, display_name->count);
        printf("\n");
        /* A record still empty after 0: the host has no StringAssign, or its copy failed. */
        *named = parsing_name->data != 0 && display_name->data != 0;
        return 0;
    case SHLIB_ERR_NOT_FOUND:
        printf(" (neither a library nor the Libraries folder)\n");
        return 0;
    default:
        printf(" (not an answer of LookupByIdList)\n");
        return 1;
    }
}

void LookupComponentFreeNames(const SampleHost* host, ShlibWideText* parsing_name, ShlibWideText* display_name) {
    /* Whatever the answer, a record that holds a block gives it back. */
    if (parsing_name->data != 0) host->free_block(host->context, parsing_name->data);
    if (display_name->data != 0) host->free_block(host->context, display_name->data);
    parsing_name->data = 0;
    display_name->data = 0;
}

/* Names the list back: both names, each record's block given back to the host heap. */
static int NameList(const SampleHost* host, ShlibLookup* lookup, ShlibConstIdList id_list) {
    ShlibWideText parsing_name = {0, 0, 0};
    ShlibWideText display_name = {0, 0, 0};
    int named = 0;
    const int unexpected = LookupComponentNames(lookup, id_list, &parsing_name, &display_name, &named);
    LookupComponentFreeNames(host, &parsing_name, &display_name);
    return unexpected;
}

int LookupComponentRun(const SampleHost* host, void* resolver, const ShlibChar* name) {
    ShlibLookup* lookup = SHLIB_LOOKUP_OF(resolver);
    ShlibIdList id_list = 0;
    ShlibResult result;
    int unexpected = 0;

    printf("lookup ");
    SamplePrintText(name, SampleTextLength(name));
    printf("\n  LookupByName: ");
    result = lookup->table->lookup_by_name(lookup, name, &id_list);
    SamplePrintResult(result);
    switch (result) {
    case SHLIB_OK:
        printf(" (an item identifier list)\n");
        unexpected = NameList(host, lookup, id_list);
        break;
    case SHLIB_ERR_NOT_FOUND:
        printf(" (no library or known folder of that name)\n");
        break;
    default:
        printf(" (not an answer of LookupByName)\n");
        unexpected = 1;
        break;
    }
    /* The list is the caller's: ILFree. */
    if (id_list != 0) host->free_id_list(host->context, id_list);
    return unexpected;
}
