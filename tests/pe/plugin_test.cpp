// The real DLL under a real loader, COM runtime and shell: it is loaded with LoadLibrary, its
// entry found through the PE header, and its objects driven through the registered tables by the
// Windows build of the mini host.
#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "check.h"
#include "libfolders/check/check.h"
#include "libfolders/check/plugin_calls.h"
#include "libfolders/check/shell_view.h"
#include "minihost/host.h"
#include "minihost/objptr_client.h"
#include "minihost/plugin_image.h"
#include "minihost/resolver_client.h"
#include "pe_image.h"
#include "support/result_codes.h"
#include "system_dlls.h"

namespace {

using namespace testing_support;

const char16_t DESKTOP_GUID[] = u"{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}";
const char16_t DOCUMENTS_GUID[] = u"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}";

using NoArgument = int32_t(MINIHOST_CALL*)();

// Compares without regard to case, because the loader does not distinguish case in DLL names.
bool Lower(const std::string& a, const char* b) { return _stricmp(a.c_str(), b) == 0; }

// Works on the file alone, so main can run it before the DLL is loaded. It checks that the image
// is 32-bit, imports only from the listed system DLLs and names none of the functions in
// CALLS_XP_LACKS.
void CheckImage(const std::string& dll) {
    const PeImage image = ReadPeImage(dll);
    CHECK(image.valid);
    CHECK(image.machine == IMAGE_FILE_MACHINE_I386);
    // With no exported names, GetProcAddress by name finds nothing; the header's entry point is
    // the way in, so it must not be zero.
    CHECK(image.exported_names == 0);
    CHECK(image.entry_point != 0);
    // XP's loader maps no image that asks for a later system than 5.1.
    CHECK(image.subsystem_version <= 0x0501);
    for (const PeImport& import : image.imports) {
        bool known = false;
        for (const char* name : pe_check::SYSTEM_DLLS) known = known || Lower(import.dll, name);
        CHECK(known);
        if (!known) std::printf("  imports from %s\n", import.dll.c_str());
        for (const std::string& function : import.functions) {
            for (const char* name : pe_check::CALLS_XP_LACKS) {
                CHECK(function != name);
                if (function == name) std::printf("  imports %s\n", name);
            }
        }
    }
}

void CheckLoad(minihost::Host& host, minihost::ImageEntryFn entry) {
    // A value the plug-in would not give, so that the zero below proves the load call wrote its
    // result.
    int32_t result = 12345;
    CHECK(host.Load(entry, &result) == 1);  // the start-up code hands reason 100 straight on
    CHECK(result == 0);
    CHECK(host.CreatorRegistrations().size() == 1);
    CHECK(host.InterfaceRegistrations().size() == 1);
    // One creator was already registered when the interface arrived, which fixes the order of the
    // two registrations.
    CHECK(host.InterfaceRegistrations()[0].creators_before == 1);
    CHECK(host.Traces().Count() == 0);

    int32_t untouched = 0x5A5A5A5A;
    // Other reasons must answer 1 without writing the result or registering anything; the marker
    // value and the unchanged count show both.
    for (uint32_t reason : {99u, 101u, 2u, 3u}) CHECK(entry(host.Root(), reason, &untouched) == 1);
    CHECK(untouched == 0x5A5A5A5A);
    CHECK(host.InterfaceRegistrations().size() == 1);
}

// The host is told to refuse the interface. The load must then return 0, pass the host's code on
// as the result and leave two traces.
void CheckRefusal(minihost::Host& host, minihost::ImageEntryFn entry) {
    host.SetRegisterInterfaceResult(-7);
    int32_t result = 0;
    CHECK(host.Load(entry, &result) == 0);
    CHECK(result == -7);
    const auto traces = host.Traces().Records();
    CHECK(traces.size() == 2);
    if (traces.size() == 2) {
        // The refusal code is printed as unsigned hexadecimal: -7 in 32 bits is 0xFFFFFFF9.
        CHECK(traces[0].level == 200 && traces[0].text == "ObjPtr(IID_OBJPTR) registered [0xFFFFFFF9]");
        CHECK(traces[1].level == 300 && traces[1].text == "cannot register \"ObjPtr\" interface");
    }
    // The host is shared with the later checks, and main expects no traces at the end, so the
    // refusal and its two traces are removed here.
    host.SetRegisterInterfaceResult(0);
    host.Traces().Clear();
}

// Holds the registered tables against fixed numbers, position by position. A host reaches entries
// by index, so a moved row is as wrong as a missing one.
void CheckTables(const minihost::InterfaceRegistration& reg) {
    CHECK(reg.iid == 11 && reg.plugin_id == 4016 && reg.arg3 == 0 && reg.arg4 == 1 && reg.arg5 == 67);
    CHECK(reg.internal_count == 12 && reg.external_count == 10 && reg.property_count == 20);
    CHECK(reg.data_size == 40 && reg.arg13 == 0);
    const minihost::Entry* internal = reg.internal_table;
    for (int empty : {0, 4, 7, 8, 9, 11}) CHECK(internal[empty] == nullptr);
    for (int used : {1, 2, 3, 5}) CHECK(internal[used] != nullptr);
    // Called with no arguments at all, so these two entries must answer without depending on any.
    CHECK(reinterpret_cast<NoArgument>(internal[6])() == 0);
    CHECK(reinterpret_cast<NoArgument>(internal[10])() == ERR_NOT_IMPLEMENTED);

    struct Row {
        uint32_t id, size, flags;
        bool getter, setter;
    };
    // In table order. The last two columns say only whether a getter or setter is present, since
    // their addresses differ with each load.
    const Row rows[20] = {{0x21A00082, 4, 0x4, false, false}, {0x20900083, 104, 0xC, false, false},
                          {0x21600048, 4, 0x4, false, false}, {0x20900040, 4, 0xB3, false, false},
                          {0x20900044, 4, 0x81, false, false}, {0x20900041, 4, 0x81, false, false},
                          {0x20400052, 4, 0x4, false, false}, {0x23200053, 4, 0x4, false, false},
                          {0x20601000, 4, 0x4, false, false}, {0x20901001, 2, 0xC, false, false},
                          {0x20401002, 0, 0, true, false},    {0x20400045, 0, 0, true, false},
                          {0x20500045, 0, 0, true, false},    {0x20400054, 0, 0, true, false},
                          {0x20500055, 0, 0, true, false},    {0x23000056, 0, 0x20, true, true},
                          {0x21E01005, 0, 0, true, false},    {0x21E01006, 0, 0, true, false},
                          {0x21E01007, 0, 0, true, false},    {0x21B0004C, 4, 0x4, false, false}};
    for (int i = 0; i < 20; ++i) {
        const minihost::PropertyRow& row = reg.property_table[i];
        CHECK(row.id == rows[i].id && row.size == rows[i].size && row.flags == rows[i].flags);
        CHECK((row.getter != nullptr) == rows[i].getter && (row.setter != nullptr) == rows[i].setter);
        // Rows 11 to 18 have getters that only refuse. Row 10 also has a getter, but it is checked
        // for presence alone.
        if (i >= 11 && i <= 18) CHECK(reinterpret_cast<NoArgument>(row.getter)() == ERR_NOT_IMPLEMENTED);
    }
    // The value column holds either the number itself, as here, or the address of a text, as in
    // rows 1 and 9.
    CHECK(reg.property_table[19].value == 1200);
    CHECK(std::u16string(reinterpret_cast<const char16_t*>(reg.property_table[1].value)) ==
          u"libraries (introduced in Windows 7) concept support");
    // Two bytes are compared so that the terminator counts too; this agrees with the size of 2 in
    // row 9.
    CHECK(std::memcmp(reinterpret_cast<const void*>(reg.property_table[9].value), "*", 2) == 0);
}

// The last call a Method received: its position and two arguments. CheckForwarding reads them
// right after each call, on one thread.
int g_position = -1;
uint32_t g_arguments[2];
// Each N makes a separate function that records its own position, and its return value identifies
// it a second time.
template <int N>
int32_t MINIHOST_CALL Method(void*, uint32_t a, uint32_t b) {
    g_position = N;
    g_arguments[0] = a;
    g_arguments[1] = b;
    return 500 + N;
}

// Gives the plug-in's external entries an object whose methods are the test's own. Entry n must
// call method n of that object with the arguments unchanged and return its answer: for n = 3 the
// arguments are 0xA3 and 0xB3, g_position becomes 3 and the result is 503.
void CheckForwarding(const minihost::InterfaceRegistration& reg, minihost::Host& host) {
    const minihost::Entry methods[10] = {
        reinterpret_cast<minihost::Entry>(&Method<0>), reinterpret_cast<minihost::Entry>(&Method<1>),
        reinterpret_cast<minihost::Entry>(&Method<2>), reinterpret_cast<minihost::Entry>(&Method<3>),
        reinterpret_cast<minihost::Entry>(&Method<4>), reinterpret_cast<minihost::Entry>(&Method<5>),
        reinterpret_cast<minihost::Entry>(&Method<6>), reinterpret_cast<minihost::Entry>(&Method<7>),
        reinterpret_cast<minihost::Entry>(&Method<8>), reinterpret_cast<minihost::Entry>(&Method<9>)};
    // The method table stands first in the header, so an entry can find its method from the object
    // pointer alone.
    minihost::ObjectHeader object = {methods, host.SystemTable(), 0};
    for (int n = 0; n < 10; ++n) {
        const int32_t result = host.CallPlugin("forwarding entry", reg.external_table[n], &object, 0xA0u + n, 0xB0u + n);
        CHECK(result == 500 + n && g_position == n);
        CHECK(g_arguments[0] == 0xA0u + n && g_arguments[1] == 0xB0u + n);
    }
}

// Looks at the system table an object holds when it was created without the host's. All 82
// positions must be callable even with a null object, so a call made too early gets an answer.
void CheckPlaceholder(minihost::Host& host, const minihost::InterfaceRegistration& reg) {
    minihost::ObjPtrClient enumerator(host, reg);
    CHECK(enumerator.Create(false) == 0);
    const minihost::Entry* table = enumerator.Object()->system_table;
    CHECK(table != host.SystemTable());
    for (int p = 0; p < 82; ++p) {
        // These positions answer 0; apart from 5 and 68, which are handled below, the others
        // answer ERR_NOT_INITIALIZED.
        const bool zero = (p >= 1 && p <= 4) || (p >= 13 && p <= 15) || p == 27 || p == 62 || p == 63 ||
                          p == 80 || p == 81;
        if (p == 5) {
            // This entry returns 64 bits, so it needs its own type for the upper half to be
            // checked as well.
            CHECK(reinterpret_cast<uint64_t(MINIHOST_CALL*)(void*)>(table[p])(nullptr) == 0);
        } else if (p == 68) {
            // A bool fills only the low byte of the return register; read as an int32_t, the other
            // bytes could hold anything.
            CHECK(reinterpret_cast<bool(MINIHOST_CALL*)(void*)>(table[p])(nullptr) == false);
        } else {
            CHECK(host.CallPlugin("placeholder entry", table[p], nullptr) == (zero ? 0 : ERR_NOT_INITIALIZED));
        }
    }
    // With only the placeholders to work with, Init has to fail.
    CHECK(enumerator.Init() == ERR_INIT_FAILED);
}

// Walks an enumerator through its whole life with the given input.
int32_t Enumerate(minihost::Host& host, const minihost::InterfaceRegistration& reg, const std::u16string& input,
                  size_t* paths) {
    minihost::ObjPtrClient enumerator(host, reg);
    CHECK(enumerator.Create() == 0);
    CHECK(enumerator.Init() == 0);
    CHECK(enumerator.SetInput(input));
    // The result is kept for the caller, and the walk goes on whatever it is: the list must end
    // properly even after a failed InitDone.
    const int32_t result = enumerator.InitDone();
    int32_t last = 0;
    *paths = enumerator.NextAll(&last).size();
    CHECK(last == ERR_END_OF_LIST);
    CHECK(enumerator.Close() == 0);
    CHECK(enumerator.Destroy() == 0);
    return result;
}

// COM is balanced on this thread: a first initialisation answers S_OK again.
bool ComBalanced() {
    // If an earlier CoInitialize were still open, this one would answer S_FALSE. That also counts
    // as a success and needs its own CoUninitialize.
    const HRESULT result = CoInitialize(nullptr);
    if (SUCCEEDED(result)) CoUninitialize();
    return result == S_OK;
}

// Every library of this machine, and names that are no library, through the plug-in and through
// the shell itself: the comparison of `libfolders check`. Under Wine the shell has no Libraries
// folder; on Windows 7 or later it has the user's libraries, and the plug-in must give the same.
void CheckAgainstTheShell(minihost::Host& host) {
    libfolders::CheckReport report(stdout, false);
    libfolders::RunChecks(host, report);
    // The report keeps its own counts, so they are added to the program's totals, where Finish can
    // take them into account.
    pe_check::Counts().passed += report.Passed();
    pe_check::Counts().failed += report.Failed();
    if (report.Failed() != 0) std::printf("FAILED %d comparisons with the shell\n", report.Failed());
    CHECK(ComBalanced());
}

void CheckEnumerator(minihost::Host& host, const minihost::InterfaceRegistration& reg) {
    // Not zero beforehand, so that the zero below must come from the walk.
    size_t paths = 99;
    // A known folder that is no library, on every system.
    CHECK(Enumerate(host, reg, DESKTOP_GUID, &paths) == 0);
    CHECK(paths == 0);
    CHECK(ComBalanced());

    minihost::ObjPtrClient enumerator(host, reg);
    CHECK(enumerator.Create() == 0);
    // From here the calls are made out of order on purpose: InitDone needs Init before it, and
    // Reset needs a completed InitDone.
    CHECK(enumerator.InitDone() == ERR_NOT_INITIALIZED);
    CHECK(enumerator.Init() == 0);
    CHECK(enumerator.Reset() == ERR_NOT_INITIALIZED);
    enumerator.SetInput(DESKTOP_GUID);
    CHECK(enumerator.InitDone() == 0);
    CHECK(enumerator.Reset() == 0);
    uint32_t size = 0, state = 0;
    // The state is 1 before the walk and 3 once Next has met the end. A size of 8 is refused,
    // while a null buffer with size 0 just asks for the size, which is 4.
    CHECK(enumerator.GetState(&size, &state, 4) == 0 && size == 4 && state == 1);
    CHECK(enumerator.Next() == ERR_END_OF_LIST);
    CHECK(enumerator.GetState(&size, &state, 4) == 0 && state == 3);
    CHECK(enumerator.GetState(&size, &state, 8) == ERR_BUFFER_SIZE);
    CHECK(enumerator.GetState(&size, nullptr, 0) == 0 && size == 4);
    CHECK(enumerator.Close() == 0);
    CHECK(enumerator.Destroy() == 0);
    CHECK(ComBalanced());
}

void CheckResolver(minihost::Host& host) {
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    // This creation is refused, and the same client must still be able to create its object
    // afterwards.
    CHECK(!resolver.Create(16631));
    CHECK(resolver.Create());
    CHECK(resolver.EnsureManager() == 0);
    CHECK(resolver.CallPrimary(7) == ERR_NOT_IMPLEMENTED);
    void* list = nullptr;
    CHECK(resolver.LookupByName(DOCUMENTS_GUID, &list) == 0);
    CHECK(list != nullptr);
    // Zeroed first, so that null data after the failed lookup shows neither record was written.
    minihost::TextRecord parsing = {}, display = {};
    // Neither a library nor the Libraries folder: both names stay as they were.
    CHECK(resolver.LookupByIdList(list, &parsing, &display) == ERR_NOT_FOUND);
    CHECK(parsing.data == nullptr && display.data == nullptr);
    // The list belongs to the caller after LookupByName and is freed with the shell's own
    // function.
    ILFree(static_cast<LPITEMIDLIST>(list));
    // A marker that is never followed; it shows that a failed lookup leaves the output pointer
    // alone.
    void* untouched = reinterpret_cast<void*>(0x5A5A5A5A);
    CHECK(resolver.LookupByName(u"no library is named so.library-ms", &untouched) == ERR_NOT_FOUND);
    CHECK(untouched == reinterpret_cast<void*>(0x5A5A5A5A));
    CHECK(resolver.Dispose() == 0);
    CHECK(ComBalanced());
}

// Threads that each make and destroy their own objects, in their own apartments.
struct Worker {
    minihost::Host* host;
    const std::vector<std::u16string>* all_folders;  // as the shell gives them
    int rounds;
    // Written only by the worker's own thread and read after that thread has ended, so it needs no
    // lock.
    int failures;
};

DWORD WINAPI Work(void* argument) {
    Worker* worker = static_cast<Worker*>(argument);
    for (int i = 0; i < worker->rounds; ++i) {
        // The whole listing is compared, order included, with what the main thread read from the
        // shell.
        const libfolders::Listing all = libfolders::ListThrough(*worker->host, LIBRARIES_GUID);
        bool ok = all.failed_step.empty() && all.folders == *worker->all_folders;
        minihost::ResolverClient resolver(*worker->host, worker->host->CreatorRegistrations().back());
        void* list = nullptr;
        // The chain stops at the first failure, so `list` may still be null below.
        ok = ok && resolver.Create() && resolver.EnsureManager() == 0 &&
             resolver.LookupByName(DESKTOP_GUID, &list) == 0;
        if (list != nullptr) ILFree(static_cast<LPITEMIDLIST>(list));
        // Dispose stands on the left so that it runs even when an earlier step has failed.
        ok = resolver.Dispose() == 0 && ok;
        if (!ok) worker->failures++;
    }
    return 0;
}

// Runs 8 threads of 40 rounds each, 320 in all, against one shared host, so objects are created
// and destroyed while other threads do the same.
void CheckThreads(minihost::Host& host) {
    std::vector<std::u16string> all_folders;
    {
        // Declared before the view, so that COM outlives it; the block closes both before the
        // threads start.
        libfolders::ComScope com;
        libfolders::ShellView view;
        libfolders::ReadShell(&view);
        all_folders = view.AllFolders();
    }
    constexpr int THREADS = 8;
    Worker workers[THREADS];
    HANDLE threads[THREADS];
    for (int t = 0; t < THREADS; ++t) {
        workers[t] = Worker{&host, &all_folders, 40, 0};
        threads[t] = CreateThread(nullptr, 0, &Work, &workers[t], 0, nullptr);
        CHECK(threads[t] != nullptr);
    }
    // The workers hold pointers to arrays and texts on this stack, so the function must not return
    // before all of them have ended.
    WaitForMultipleObjects(THREADS, threads, TRUE, INFINITE);
    for (int t = 0; t < THREADS; ++t) {
        CloseHandle(threads[t]);
        CHECK(workers[t].failures == 0);
    }
}

int32_t __stdcall RemovesItsArguments(int32_t a, int32_t b) { return a + b; }

// The measuring thunk itself, in this build: an entry that removes its own arguments is caught.
void CheckThunk(minihost::Host& host) {
    CHECK(host.CallPlugin("stdcall", reinterpret_cast<minihost::Entry>(&RemovesItsArguments), 40, 2) == 42);
    const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
    // Two 32-bit arguments removed by the called function make a stack difference of 8 bytes,
    // which the host books as one fault.
    CHECK(faults.size() == 1 && faults[0].value == 8);
    host.ClearProtocolFaults();
}

}  // namespace

// The order matters. CheckImage needs only the file, the load fills the registrations that the
// later checks use, and CheckThunk causes a protocol fault on purpose, so it must follow
// CheckNoProtocolFault.
int main(int argc, char** argv) {
    const std::string dll = argc > 1 ? argv[1] : "shell_libraries.dll";
    CheckImage(dll);

    minihost::Host host;
    minihost::ImageEntryFn entry = pe_check::FindEntry(dll);
    if (entry == nullptr) return pe_check::Finish();
    CheckLoad(host, entry);
    CheckRefusal(host, entry);
    // The host records a refused registration too, so this one comes from CheckRefusal; its tables
    // must be as complete as after a successful load.
    const minihost::InterfaceRegistration reg = host.InterfaceRegistrations().back();
    CheckTables(reg);
    CheckForwarding(reg, host);
    CheckPlaceholder(host, reg);
    CheckEnumerator(host, reg);
    CheckResolver(host);
    CheckAgainstTheShell(host);
    CheckThreads(host);

    // Read once every object of the checks is gone, worker threads included, so any block or
    // string still alive is a leak.
    const minihost::HeapBooks books = host.GetHeap().Books();
    CHECK(books.live_blocks == 0 && books.bad_frees == 0);
    CHECK(host.LiveStrings() == 0);
    CHECK(host.Traces().Count() == 0);
    pe_check::CheckNoProtocolFault(host);
    CheckThunk(host);
    return pe_check::Finish();
}
