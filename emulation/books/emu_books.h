// The emulation's books and fault injection, for tests.
//
// Books (thread-safe; read them at any time):
//   CallCount(api)            calls made to one API since the last Reset
//   LiveObjects()             every COM object alive, with its kind and reference count
//   LiveObjectCount()         how many COM objects are alive
//   TaskMemory()              live task-allocator blocks and bytes (IDLists and display names included),
//                             and frees of pointers that the allocator never gave out
//   ComInitDepth()            the calling thread's unbalanced CoInitialize/CoInitializeEx successes
//   ComInitOutstanding()      the same, summed over all threads
//   UnbalancedUninitializes() CoUninitialize calls made on a thread with nothing left to uninitialise
//                             (a caller's fault on Windows; here a no-op that is counted)
//   ArgumentsSeen(api, which) the distinct values, sorted, that callers passed for one mode, flag or
//                             context argument of an API (the table below); pointers and handles are
//                             kept as kNull / kNotNull. At most kArgumentValuesKept values are kept per
//                             argument; ArgumentsOverflowed() counts the values that found no room
//   Writes()                  every call that would have created or written something, as a short text
//                             ("SHGetKnownFolderIDList KF_FLAG_CREATE {GUID}"); the profile is read-only
//   CHeap()                   the plug-in's C heap: its books, failures and plain mode are in
//                             c_heap_books.h, included here
//
// Arguments recorded:
//   CoInitialize, CoInitializeEx   Reserved (pvReserved); CoInitializeEx also Flags (COINIT)
//   CoCreateInstance, and per class CreateKnownFolderManager / CreateShellLibrary
//                                  ClassContext, OuterUnknown
//   SHGetKnownFolderIDList, SHGetKnownFolderItem   Flags (KNOWN_FOLDER_FLAG), Token (hToken)
//   SHCreateItemFromRelativeName, SHBindToObject   BindContext
//   EnumObjects                    Flags (SHCONTF), Window (hwnd)
//   Next                           ItemsRequested (celt)
//   LoadLibraryFromItem            Mode (grfMode)
//   GetFolders                     Filter (LIBRARYFOLDERFILTER)
//   GetDisplayName                 NameKind (SIGDN)
//
// Strictness (what Windows documents, never less): a flag bit that the call does not define, a
// reserved argument that is not null, a token other than null or -1 (Default User), a bind context
// that is not the emulation's (it makes none) all answer E_INVALIDARG with nothing else done.
// KF_FLAG_CREATE and KF_FLAG_INIT are recorded as writes, then the call goes on as usual; a
// LoadLibraryFromItem that asks for write access or for creation is recorded and answers
// E_ACCESSDENIED (the library files are read-only to the caller).
//
// Faults (process-wide; `nth` counts the calls of that API made after the fault was set, from 1; the
// fault then holds for `times` calls in a row, or for good with kEveryCall):
//   FailCall(api, nth, hr)    the call answers hr (functions that return a pointer give null, GetVersionExW
//                             gives FALSE, IEnumIDList::Next fetches nothing)
//   NullOutputOnCall(api, nth) the call answers success with a null output (EnumObjects: S_FALSE, as
//                             Windows does when there is nothing to list; for the other calls Windows
//                             never does this: it tests code that looks only at the output)
//   FailDisplayNameOf(name, hr)  every GetDisplayName of items whose parent-relative parsing name equals
//                             name (A-Z folded) answers hr
//   FailDisplayNameKind(sigdn, hr)  every GetDisplayName asked for that SIGDN answers hr
//   FailKnownFolderManagerCreation(hr)  every CoCreateInstance of CLSID_KnownFolderManager answers hr
// Knobs:
//   SetEnumBatchCap(n)        IEnumIDList::Next gives at most n per call (0: no cap)
//   SetEnumNextFault(fault)   IEnumIDList::Next misbehaves as a faulty shell extension's would (never
//                             Windows' own): ReportsOneMore reports one entry more than it was asked
//                             for whenever it fills its batch; AlwaysOk answers S_OK whatever it
//                             fetched, nothing at the end included (EnumNextFault::None: as Windows)
//   SetVersion(major, minor, build)  what GetVersionExW reports (default 6.1.7601)
//   FailIdListAllocation(nth) the nth IDList that the shell allocates from now on (counted from 1)
//                             finds no memory
//   Reset()                   no faults, no cap, version 6.1, call counts zero, arguments seen, writes
//                             and unbalanced uninitialisations cleared, the default profile installed;
//                             live objects, task memory and COM initialisations are left as they are
//                             (they are the state under test)
#pragma once

#include "api/windows_emulated.h"
#include "c_heap_books.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace emu {

enum class Api {
    CoInitialize,
    CoInitializeEx,
    CoUninitialize,
    CoCreateInstance,          // every class
    CreateKnownFolderManager,  // CoCreateInstance of CLSID_KnownFolderManager
    CreateShellLibrary,        // CoCreateInstance of CLSID_ShellLibrary
    CoTaskMemAlloc,
    CoTaskMemRealloc,
    CoTaskMemFree,
    ILClone,
    ILCombine,
    ILFree,
    SHGetKnownFolderIDList,
    SHGetKnownFolderItem,
    SHCreateItemFromIDList,
    SHCreateItemFromRelativeName,
    SHBindToObject,
    EnumObjects,               // IShellFolder::EnumObjects
    Next,                      // IEnumIDList::Next
    LoadLibraryFromItem,       // IShellLibrary
    GetFolders,                // IShellLibrary
    GetCount,                  // IShellItemArray
    GetItemAt,                 // IShellItemArray
    GetDisplayName,            // IShellItem
    FindFolderFromIDList,      // IKnownFolderManager
    GetId,                     // IKnownFolder
    GetVersionExW,
    Count
};

const char* ApiName(Api api);
unsigned long CallCount(Api api);

constexpr unsigned kEveryCall = 0;

// False when the API has no result to fail (CoUninitialize, CoTaskMemFree, ILFree).
bool FailCall(Api api, unsigned nth, HRESULT result, unsigned times = 1);
// False when the API has no output that could be null.
bool NullOutputOnCall(Api api, unsigned nth, unsigned times = 1);
void FailDisplayNameOf(const std::u16string& parsing_name, HRESULT result);
void FailDisplayNameKind(SIGDN kind, HRESULT result);
void FailKnownFolderManagerCreation(HRESULT result);

void SetEnumBatchCap(ULONG cap);
enum class EnumNextFault { None, ReportsOneMore, AlwaysOk };
void SetEnumNextFault(EnumNextFault fault);
void FailIdListAllocation(unsigned nth);
void SetVersion(DWORD major, DWORD minor, DWORD build = 7601);
void Reset();

struct LiveObject {
    const char* kind;  // "ShellItem", "ShellItemArray", "ShellFolder", "EnumIDList", "ShellLibrary",
                       // "KnownFolderManager", "KnownFolder"
    ULONG references;
};
std::vector<LiveObject> LiveObjects();
std::size_t LiveObjectCount();

struct TaskMemoryBooks {
    std::size_t blocks;     // live blocks of every kind
    std::size_t bytes;      // their sizes added up
    std::size_t idlists;    // of the blocks: IDLists made by the shell functions
    std::size_t names;      // of the blocks: names from GetDisplayName
    std::size_t bad_frees;  // frees (CoTaskMemFree, ILFree, CoTaskMemRealloc) of unknown pointers
};
TaskMemoryBooks TaskMemory();

int ComInitDepth();
long ComInitOutstanding();
unsigned long UnbalancedUninitializes();

// The mode, flag and context arguments that ArgumentsSeen keeps, one slot per API.
enum class Argument {
    Reserved,        // pvReserved: kNull / kNotNull
    ClassContext,    // CLSCTX
    OuterUnknown,    // pUnkOuter: kNull / kNotNull
    Flags,           // COINIT, KNOWN_FOLDER_FLAG or SHCONTF
    Token,           // hToken: kNull / kNotNull
    BindContext,     // pbc: kNull / kNotNull
    Window,          // hwnd: kNull / kNotNull
    ItemsRequested,  // celt
    Mode,            // STGM
    Filter,          // LIBRARYFOLDERFILTER
    NameKind,        // SIGDN
    Count
};
constexpr std::uint32_t kNull = 0;
constexpr std::uint32_t kNotNull = 1;
constexpr std::size_t kArgumentValuesKept = 16;

const char* ArgumentName(Argument which);
std::vector<std::uint32_t> ArgumentsSeen(Api api, Argument which);
unsigned long ArgumentsOverflowed();
std::vector<std::string> Writes();

}  // namespace emu
