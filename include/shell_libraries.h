/* shell_libraries.h: what shell_libraries.dll offers the host framework's components.
 *
 * The DLL registers two things with the host when it is loaded:
 *   - the ObjPtr class "LibrariesObjPtr": given a library's name or GUID (or the Libraries
 *     folder's GUID for all of them) in its input text, InitDone collects the libraries' folders
 *     and each Next puts one full path into its output text;
 *   - the object type SHLIB_RESOLVER_TYPE ("LibraryResolver"), whose LibraryLookup interface
 *     turns a library's name or GUID into its item identifier list, and a list back into names.
 * Components reach the enumerator through the host's own ObjPtr calls, and call the resolver's
 * lookups directly, through the table declared here. KIT.txt in the release says all of it at
 * length: every answer, the input rules, and how to run a component with component_harness.exe.
 *
 * Threads and COM: the DLL calls CoInitialize (a single-threaded apartment) on the thread that
 * constructs an object and balances it when the object is destroyed, so construct and destroy
 * on one thread; a thread already in the multithreaded apartment keeps it. An object belongs to
 * one thread at a time: calls into one object must not overlap; two objects may run at once.
 *
 * Plain C (C89 or later), usable from C++98 on. Every layout is 32-bit x86 and is checked below,
 * so a compiler with other pointer sizes or packing fails to build rather than crash. */
#ifndef SHELL_LIBRARIES_H
#define SHELL_LIBRARIES_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  include <windows.h>
#  include <shtypes.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Calling convention --------------------------------------------------------------------- */

/* Every entry of the host's tables: arguments on the stack, removed by the caller (cdecl). */
#if defined(_MSC_VER)
#  define SHLIB_CALL __cdecl
#else
#  define SHLIB_CALL __attribute__((cdecl))
#endif

/* ---- Types -------------------------------------------------------------------------------- */

/* A 32-bit signed result: 0 success, negative failure (the codes below). */
typedef int32_t ShlibResult;

/* A UTF-16 code unit, and the shell's absolute item identifier lists. */
#if defined(_WIN32)
typedef WCHAR ShlibChar;
typedef PIDLIST_ABSOLUTE ShlibIdList;
typedef PCIDLIST_ABSOLUTE ShlibConstIdList;
#else
/* Builds on other systems (an emulated shell): the same words under portable names; C's
 * uint_least16_t is what C11 names char16_t. */
#  if defined(__cplusplus) && __cplusplus >= 201103L
typedef char16_t ShlibChar;
#  else
typedef uint_least16_t ShlibChar;
#  endif
struct _ITEMIDLIST;
typedef struct _ITEMIDLIST* ShlibIdList;
typedef const struct _ITEMIDLIST* ShlibConstIdList;
#endif

/* ---- LibrariesObjPtr: the folder enumerator ------------------------------------------------ */

/* The class's descriptive name, for messages; the host knows the class by the two ids below,
 * not by this name. */
#define SHLIB_OBJPTR_CLASS_NAME "LibrariesObjPtr"
#define SHLIB_IID_OBJPTR 11     /* the host's ObjPtr interface, which the class implements */
#define SHLIB_PLUGIN_ID 4016    /* the plug-in's id in both of its registrations */

/* Property ids. Input: the library's name or GUID, read at InitDone: a library's parsing name
 * (Documents.library-ms, any case of A-Z), a known folder's 38-character GUID text, or the
 * Libraries folder's GUID for every library (in any lenient form, and with any text after it).
 * Only its first SHLIB_INPUT_MAX_UNITS UTF-16 units are read: a longer input names what those
 * units name. Output: the path that the last Next handed out, code page 1200; both ids name the
 * same text. State: read through the getter into a 4-byte buffer. */
#define SHLIB_PROP_INPUT_TEXT 0x20900040u
#define SHLIB_PROP_OUTPUT_TEXT 0x20900044u
#define SHLIB_PROP_OUTPUT_TEXT_ALIAS 0x20900041u
#define SHLIB_PROP_STATE 0x20401002u
#define SHLIB_INPUT_MAX_UNITS 259
#define SHLIB_STATE_BYTES 4

/* Values of the state property. */
#define SHLIB_STATE_READY 1       /* after Init or Reset: the next Next hands out the first path */
#define SHLIB_STATE_POSITIONED 2  /* the last Next handed out a path */
#define SHLIB_STATE_EXHAUSTED 3   /* the last Next found no further path (SHLIB_ERR_END_OF_LIST) */

/* ---- LibraryResolver: the lookups ----------------------------------------------------------- */

/* The host makes a resolver through the creator the DLL registered, for this type; the object
 * is 100 bytes of host heap. The host gives it back (its Dispose, which frees the memory): the
 * component never frees it. Construct and dispose on one thread (COM, above). */
#define SHLIB_RESOLVER_TYPE 16632        /* the object type to ask the host for (0x40F8) */
#define SHLIB_RESOLVER_LOOKUP_OFFSET 76  /* the LibraryLookup interface: object address + 76 */

/* A text that LookupByIdList fills through the host's StringAssign. data is a block of the host
 * heap, or null while none was given; the caller gives the block back through the host heap's
 * free, the SystemTable's MemFree (not ILFree, not free()), also after SHLIB_ERR_NOT_FOUND when a
 * record held one before. Start each record zeroed. */
typedef struct ShlibWideText {
    ShlibChar* data;    /* zero-terminated UTF-16, or null */
    uint32_t count;     /* units of text, the terminator not counted */
    uint32_t capacity;  /* units the block holds, the terminator not counted */
} ShlibWideText;

typedef struct ShlibLookup ShlibLookup;

/* name: a library's parsing name (Documents.library-ms; A-Z in any case, compared by the C
 * runtime's _wcsicmp), a known folder's GUID text (any lenient form: digits in either case, fewer
 * digits per field), or the Libraries folder's GUID; zero-terminated UTF-16, of any length.
 * 0: *id_list holds the list, which is the caller's, freed with ILFree (also a known folder's
 * that is no library). SHLIB_ERR_NOT_FOUND: nothing found; for a name *id_list is untouched, for a
 * GUID text the shell's call wrote it (null). */
typedef ShlibResult(SHLIB_CALL* ShlibLookupByNameFn)(ShlibLookup* lookup, const ShlibChar* name,
                                                     ShlibIdList* id_list);
/* 0: the list is a library (its parsing name, the file name such as Documents.library-ms, and
 * its display name) or the Libraries folder (SHLIB_LIBRARIES_FOLDER_GUID and its display name).
 * The names reach the records through the host's StringAssign: where the host has none, or its
 * copy fails, a record stays as the caller left it, so a record that is still empty holds no name
 * even after 0. LookupByName takes the parsing name back to the same list for a library of the
 * Libraries folder and for the Libraries folder; a library file elsewhere (on the Desktop, in
 * another folder) is a library here too, but LookupByName searches only the Libraries folder, so
 * its name is not found there, or finds the Libraries folder's library of that name.
 * SHLIB_ERR_NOT_FOUND: any other list; both records untouched. Without a known-folder manager
 * (SHLIB_ERR_NOT_SUPPORTED systems) the Libraries folder itself is not recognised. id_list is
 * borrowed for the call; a record that already holds a text has it replaced, never appended to. */
typedef ShlibResult(SHLIB_CALL* ShlibLookupByIdListFn)(ShlibLookup* lookup, ShlibConstIdList id_list,
                                                       ShlibWideText* parsing_name,
                                                       ShlibWideText* display_name);

/* The LibraryLookup table, in position order. */
typedef struct ShlibLookupTable {
    ShlibLookupByNameFn lookup_by_name;      /* position 0 */
    ShlibLookupByIdListFn lookup_by_id_list; /* position 1 */
} ShlibLookupTable;

/* The interface: a word holding the table. Pass the interface itself as each call's first
 * argument: lookup->table->lookup_by_name(lookup, name, &list). */
struct ShlibLookup {
    const ShlibLookupTable* table;
};

/* The interface of a resolver object that the host gave. */
#define SHLIB_LOOKUP_OF(resolver) \
    ((ShlibLookup*)(void*)((unsigned char*)(resolver) + SHLIB_RESOLVER_LOOKUP_OFFSET))

/* ---- Result codes ------------------------------------------------------------------------- */

/* The plug-in's own codes; the shell's HRESULTs are never passed on. Some entries pass the host's
 * own result on unchanged (InitDone: the host's copy of the input; Next: its copy of a path).
 * SHLIB_ERR_NO_HOST is answered by no entry a component can reach: it names the state before the
 * host loaded the DLL, when no object can exist. */
#define SHLIB_OK ((ShlibResult)0)
#define SHLIB_ERR_OPERATION_FAILED ((ShlibResult)0x80000040u) /* InitDone: the input names no shell item */
#define SHLIB_ERR_NOT_SUPPORTED ((ShlibResult)0x80000042u)    /* version before Windows 7, or no manager made */
#define SHLIB_ERR_NOT_IMPLEMENTED ((ShlibResult)0x80000043u)  /* a fixed entry without a service */
#define SHLIB_ERR_NOT_FOUND ((ShlibResult)0x8000004Bu)        /* a lookup found nothing */
#define SHLIB_ERR_END_OF_LIST ((ShlibResult)0x80000056u)      /* Next: no further path */
#define SHLIB_ERR_BUFFER_SIZE ((ShlibResult)0x8000005Cu)      /* the state getter: a buffer not of 4 bytes */
#define SHLIB_ERR_NO_HOST ((ShlibResult)0x8000006Bu)          /* the plug-in holds no host (never loaded) */
#define SHLIB_ERR_NOT_INITIALIZED ((ShlibResult)0x800000C2u)  /* no input or output text, or an empty input */
#define SHLIB_ERR_INIT_FAILED ((ShlibResult)0x800000C3u)      /* Init: the host gave no child string */

/* ---- The Libraries folder ------------------------------------------------------------------ */

/* Its GUID text, as LookupByIdList hands it out: as the enumerator's input it selects every
 * library, and LookupByName takes it to the Libraries folder itself. On a system without a
 * Libraries folder LookupByName of this text answers SHLIB_ERR_NOT_FOUND, and the enumerator
 * hands out no path (before Windows 7 its InitDone answers SHLIB_ERR_NOT_SUPPORTED). ASCII, 38
 * characters. */
#define SHLIB_LIBRARIES_FOLDER_GUID "{A302545D-DEFF-464b-ABE8-61C8648D939B}"
#define SHLIB_GUID_TEXT_UNITS 38

/* The same text in UTF-16, as an initialiser of a ShlibChar array (any C or C++ standard):
 *     static const ShlibChar libraries[] = SHLIB_LIBRARIES_FOLDER_GUID_UTF16;
 * 38 units and the terminator. On Windows also as a wide literal (WCHAR is wchar_t there). */
#define SHLIB_LIBRARIES_FOLDER_GUID_UTF16 \
    { '{', 'A', '3', '0', '2', '5', '4', '5', 'D', '-', 'D', 'E', 'F', 'F', '-', '4', '6', '4', 'b', '-', \
      'A', 'B', 'E', '8', '-', '6', '1', 'C', '8', '6', '4', '8', 'D', '9', '3', '9', 'B', '}', 0 }
#if defined(_WIN32)
#  define SHLIB_WIDE_LITERAL_(text) L##text
#  define SHLIB_WIDE_LITERAL(text) SHLIB_WIDE_LITERAL_(text)
#  define SHLIB_LIBRARIES_FOLDER_GUID_W SHLIB_WIDE_LITERAL(SHLIB_LIBRARIES_FOLDER_GUID)
#endif

/* ---- Layout checks ------------------------------------------------------------------------ */

#if defined(__cplusplus) && __cplusplus >= 201103L
#  define SHLIB_ASSERT(name, condition) static_assert(condition, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#  define SHLIB_ASSERT(name, condition) _Static_assert(condition, #name)
#else
/* Before C11: an array of negative size stops the build. */
#  define SHLIB_ASSERT(name, condition) typedef char shlib_assert_##name[(condition) ? 1 : -1]
#endif

SHLIB_ASSERT(pointers_are_32_bit, sizeof(void*) == 4);
SHLIB_ASSERT(text_is_utf16, sizeof(ShlibChar) == 2);
SHLIB_ASSERT(result_is_one_word, sizeof(ShlibResult) == 4);
SHLIB_ASSERT(wide_text_is_three_words, sizeof(ShlibWideText) == 12);
SHLIB_ASSERT(wide_text_data_first, offsetof(ShlibWideText, data) == 0);
SHLIB_ASSERT(wide_text_count_second, offsetof(ShlibWideText, count) == 4);
SHLIB_ASSERT(wide_text_capacity_third, offsetof(ShlibWideText, capacity) == 8);
SHLIB_ASSERT(lookup_table_is_two_words, sizeof(ShlibLookupTable) == 8);
SHLIB_ASSERT(lookup_by_name_at_0, offsetof(ShlibLookupTable, lookup_by_name) == 0);
SHLIB_ASSERT(lookup_by_id_list_at_1, offsetof(ShlibLookupTable, lookup_by_id_list) == 4);
SHLIB_ASSERT(lookup_is_one_word, sizeof(ShlibLookup) == 4);
SHLIB_ASSERT(guid_text_length, sizeof(SHLIB_LIBRARIES_FOLDER_GUID) == SHLIB_GUID_TEXT_UNITS + 1);

#ifdef __cplusplus
}
#endif

#endif /* SHELL_LIBRARIES_H */
