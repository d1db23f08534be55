/* Every library with its names and its folders: the Libraries folder's list from LookupByName,
 * its children from the shell (IShellFolder::EnumObjects), each child's absolute list (ILCombine)
 * named by LookupByIdList, and one enumerator walk per library, on the parsing name it gave. */
#define COBJMACROS /* the shell's interfaces through C macros: IShellFolder_EnumObjects(folder, ...) */
#include "every_library_component.h"

#include <stdio.h>

#include <shlobj.h>

#include "list_component.h"
#include "lookup_component.h"
#include "sample_print.h"

/* IID_IShellFolder, written here so that the component needs no import library of GUIDs. */
static const IID kIidShellFolder = {0x000214E6, 0x0000, 0x0000,
                                    {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

/* Both names of a list, through LookupByIdList, and the walk of its folders when it is a library
 * (walk nonzero). *named: the list was named. */
static int NameAndWalk(const SampleHost* host, ShlibLookup* lookup, ShlibConstIdList id_list, int walk, int* named) {
    ShlibWideText parsing_name = {0, 0, 0};
    ShlibWideText display_name = {0, 0, 0};
    int unexpected = LookupComponentNames(lookup, id_list, &parsing_name, &display_name, named);
    if (*named && walk) unexpected |= ListComponentRun(host, parsing_name.data);
    LookupComponentFreeNames(host, &parsing_name, &display_name);
    return unexpected;
}

/* Each child of the Libraries folder, in the shell's order: named, and walked when a library. */
static int EachChild(const SampleHost* host, ShlibLookup* lookup, ShlibIdList libraries, unsigned* count) {
    IShellFolder* folder = 0;
    IEnumIDList* children = 0;
    PITEMID_CHILD child = 0;
    ULONG fetched = 0;
    unsigned index = 0;
    int unexpected = 0;
    /* The component's own shell calls need COM on this thread: its own initialisation, balanced
     * below (S_FALSE where the thread has one already). */
    const HRESULT com = CoInitialize(0);
    HRESULT hr = SHBindToObject(0, libraries, 0, &kIidShellFolder, (void**)&folder);
    if (FAILED(hr)) {
        printf("  the shell opens no Libraries folder: 0x%08lX\n", (unsigned long)hr);
        if (SUCCEEDED(com)) CoUninitialize();
        return 1;
    }
    /* The children the enumerator walks for every library: folders, others, hidden ones. S_FALSE
     * with no enumerator is an empty folder. */
    hr = IShellFolder_EnumObjects(folder, 0, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                                  &children);
    while (children != 0 && (hr = IEnumIDList_Next(children, 1, &child, &fetched)) == S_OK && fetched == 1) {
        PIDLIST_ABSOLUTE item = ILCombine(libraries, child);
        int library = 0;
        ILFree(child);
        printf("child %u of the Libraries folder\n", ++index);
        if (item == 0) {
            printf("  out of memory for a child's list\n");
            unexpected = 1;
            continue;
        }
        unexpected |= NameAndWalk(host, lookup, item, 1, &library);
        if (library) ++*count;
        ILFree(item);
    }
    /* A failed EnumObjects or Next ends the list early: the libraries after it were never seen. */
    if (FAILED(hr)) {
        printf("  the shell's list of children failed: 0x%08lX\n", (unsigned long)hr);
        unexpected = 1;
    }
    if (children != 0) IEnumIDList_Release(children);
    IShellFolder_Release(folder);
    if (SUCCEEDED(com)) CoUninitialize();
    return unexpected;
}

int EveryLibraryComponentRun(const SampleHost* host, void* resolver) {
    static const ShlibChar libraries_guid[] = SHLIB_LIBRARIES_FOLDER_GUID_UTF16;
    ShlibLookup* lookup = SHLIB_LOOKUP_OF(resolver);
    ShlibIdList libraries = 0;
    unsigned count = 0;
    int unexpected = 0;
    int named = 0;
    ShlibResult result;

    printf("every library\n  LookupByName ");
    SamplePrintText(libraries_guid, SHLIB_GUID_TEXT_UNITS);
    printf(": ");
    result = lookup->table->lookup_by_name(lookup, libraries_guid, &libraries);
    SamplePrintResult(result);
    if (result == SHLIB_ERR_NOT_FOUND) {
        /* Before Windows 7, or a shell without libraries: nothing to walk, and nothing is wrong. */
        printf(" (no Libraries folder on this system)\n");
    } else if (result != SHLIB_OK) {
        printf(" (not an answer of LookupByName)\n");
        unexpected = 1;
    } else {
        printf("\n");
        unexpected |= NameAndWalk(host, lookup, libraries, 0, &named);
        if (!named) unexpected = 1; /* LookupByIdList names the Libraries folder too */
        unexpected |= EachChild(host, lookup, libraries, &count);
        printf("every library: %u libraries\n", count);
    }
    /* The list is the caller's, whatever the answer: ILFree, here through the host. */
    if (libraries != 0) host->free_id_list(host->context, libraries);
    return unexpected;
}
