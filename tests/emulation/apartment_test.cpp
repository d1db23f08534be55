// Apartments per thread, CoCreateInstance's answers, and the task allocator's books.
#include "shell_fixture.h"

#include <thread>

namespace {

// Drives the emulated COM initialisation, object creation and task allocator and checks the
// counters behind them. Nested initialisations are counted per thread in ComInitDepth and across
// threads in ComInitOutstanding. The plain tests have no fixture, so each must undo its own
// successful initialisations, or a later test on the same thread would start with COM already up.
// The CreateInstanceTest cases rely on the ShellTest fixture to have COM ready, and they use
// LiveObjectCount to show that failed or released objects are gone.
TEST(Apartment, FirstInitialisationIsOkAndNestedOnesAreFalse) {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    // CoInitialize asks for the apartment-threaded mode too, so this is a third nested call and no
    // change of mode. S_FALSE is a success that counts: the depth reaches 3 and takes three
    // CoUninitialize calls to undo.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(emu::ComInitDepth(), 3);
    EXPECT_EQ(emu::ComInitOutstanding(), 3);
    CoUninitialize();
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(emu::ComInitDepth(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK) << "after balancing, the next one is a first one again";
    CoUninitialize();
}

TEST(Apartment, OtherModeIsRefusedAndNotCounted) {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    // A refused call adds no depth and must not be paired with a CoUninitialize. The two calls
    // below balance the S_OK and the S_FALSE.
    EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
    EXPECT_EQ(emu::ComInitDepth(), 1);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(emu::ComInitDepth(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK) << "a thread left without COM may take either mode";
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
}

TEST(Apartment, UnbalancedUninitialiseIsHarmless) {
    CoUninitialize();
    // The depth stops at 0 instead of going to -1, so the CoInitialize below is again a first one
    // and returns S_OK.
    EXPECT_EQ(emu::ComInitDepth(), 0);
    EXPECT_EQ(emu::ComInitOutstanding(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST(Apartment, EachThreadHasItsOwn) {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    // Neither start value is an expected answer, so a thread body that did not run would show. The
    // results are checked after join, once the thread has finished writing them.
    HRESULT other = E_FAIL;
    int depth_seen = -1;
    std::thread thread([&] {
        depth_seen = emu::ComInitDepth();
        // With shared state this would meet the main thread's multithreaded mode and return
        // RPC_E_CHANGED_MODE.
        other = CoInitialize(nullptr);
        CoUninitialize();
    });
    thread.join();
    EXPECT_EQ(depth_seen, 0);
    EXPECT_EQ(other, S_OK);
    // The other thread closed its own initialisation, so the one left is the main thread's.
    EXPECT_EQ(emu::ComInitOutstanding(), 1);
    CoUninitialize();
}

TEST(CreateInstance, NeedsComOnTheCallingThread) {
    // A non-null start value proves that the failing call itself clears the out pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(emu::LiveObjectCount(), 0u);
}

class CreateInstanceTest : public ShellTest {};

TEST_F(CreateInstanceTest, ServesTheTwoClassesWithTheirInterfaces) {
    Ref<IKnownFolderManager> manager;
    EXPECT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, manager.out()),
              S_OK);
    Ref<IShellLibrary> library;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary, library.out()),
              S_OK);
    ASSERT_NE(manager.get(), nullptr);
    ASSERT_NE(library.get(), nullptr);
    EXPECT_EQ(emu::LiveObjectCount(), 2u);
    // One reference each means that creation leaves no extra one behind, so the Ref's single
    // release is enough to delete the object.
    for (const emu::LiveObject& object : emu::LiveObjects()) EXPECT_EQ(object.references, 1u) << object.kind;
}

TEST_F(CreateInstanceTest, RefusesOtherClassesAndInterfaces) {
    // The first row passes a folder id, which names no class. The last row repeats a class and
    // interface that work with CLSCTX_ALL, so only the local-server context can cause its refusal.
    struct Case {
        const CLSID* clsid;
        const IID* iid;
        DWORD context;
        HRESULT expected;
    } cases[] = {
        {&FOLDERID_Documents, &IID_IUnknown, CLSCTX_ALL, REGDB_E_CLASSNOTREG},
        {&CLSID_ShellLibrary, &IID_IKnownFolderManager, CLSCTX_ALL, E_NOINTERFACE},
        {&CLSID_KnownFolderManager, &IID_IShellItem, CLSCTX_ALL, E_NOINTERFACE},
        {&CLSID_KnownFolderManager, &IID_IKnownFolderManager, CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG},
    };
    for (const Case& c : cases) {
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoCreateInstance(*c.clsid, nullptr, c.context, *c.iid, &object), c.expected);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(emu::LiveObjectCount(), 0u) << "a refused interface must not leak the object made for it";
}

TEST_F(CreateInstanceTest, ObjectIsDeletedWhenItsLastReferenceGoes) {
    IKnownFolderManager* manager = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager,
                               reinterpret_cast<void**>(&manager)),
              S_OK);
    // The count goes 1 on creation, 2 after QueryInterface, 3 after AddRef, then 2, 1 and 0. Both
    // interface pointers share it, so a Release through unknown lowers what manager sees.
    IUnknown* unknown = nullptr;
    ASSERT_EQ(manager->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(manager->AddRef(), 3u);
    EXPECT_EQ(manager->Release(), 2u);
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(emu::LiveObjectCount(), 1u);
    EXPECT_EQ(manager->Release(), 0u);
    EXPECT_EQ(emu::LiveObjectCount(), 0u);
}

TEST(TaskMemory, BooksFollowAllocReallocAndFree) {
    // Blocks and bytes are compared with this snapshot, so memory already on the books does not
    // matter.
    emu::TaskMemoryBooks before = emu::TaskMemory();
    void* block = CoTaskMemAlloc(10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(emu::TaskMemory().blocks, before.blocks + 1);
    EXPECT_EQ(emu::TaskMemory().bytes, before.bytes + 10);
    // The new size replaces the old one: still one block, with 30 bytes booked and not 40.
    block = CoTaskMemRealloc(block, 30);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(emu::TaskMemory().blocks, before.blocks + 1);
    EXPECT_EQ(emu::TaskMemory().bytes, before.bytes + 30);
    CoTaskMemFree(block);
    CoTaskMemFree(nullptr);
    EXPECT_EQ(emu::TaskMemory().blocks, before.blocks);
    EXPECT_EQ(emu::TaskMemory().bytes, before.bytes);
    EXPECT_EQ(emu::TaskMemory().bad_frees, 0u);
}

TEST(TaskMemory, FreeingTwiceIsBooked) {
    void* block = CoTaskMemAlloc(4);
    CoTaskMemFree(block);
    CoTaskMemFree(block);
    // Just the second free is bad. The count is checked as an absolute 1, so no earlier bad free
    // may be on the books.
    EXPECT_EQ(emu::TaskMemory().bad_frees, 1u);
}

}  // namespace
