// Every call the plug-in makes refuses a null output pointer (E_POINTER) and an interface the object
// does not have (E_NOINTERFACE), as Windows does, and leaves nothing behind.
#include "shell_fixture.h"

#include <functional>

namespace {

// Runs one table of shell calls through two parameterised tests, one passing a null output and one
// an unknown interface id. Each row wraps a call as a function of the output pointer and the id,
// and hands both on unchanged. The helpers build the objects a row needs inside its lambda, so
// they are made while a test runs and not when the table is initialised. Rows without an id go to
// the null test alone, as CallsWithInterfaceId filters them out of the other.
const IID kNoSuchInterface = {0x0badf00d, 0x1234, 0x5678, {0x9a, 0xbc, 0xde, 0xf0, 0x12, 0x34, 0x56, 0x78}};

// Makes a new item on every call and hands its reference to the caller. Used as a temporary, the
// item lives to the end of the full expression, long enough for the call it is passed to.
Ref<IShellItem> Known(REFKNOWNFOLDERID id) {
    Ref<IShellItem> item;
    SHGetKnownFolderItem(id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.out());
    return item;
}

// The item is a temporary that is released once the load returns; the library has to work without
// it.
Ref<IShellLibrary> Loaded() {
    Ref<IShellLibrary> library;
    SHLoadLibraryFromItem(Known(FOLDERID_DocumentsLibrary).get(), STGM_READ, IID_IShellLibrary, library.out());
    return library;
}

// The library is gone when this returns, so the array must stand on its own.
Ref<IShellItemArray> Folders() {
    Ref<IShellItemArray> folders;
    Loaded()->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out());
    return folders;
}

// CoCreateInstance needs COM initialised on the calling thread, so this belongs inside a running
// test.
Ref<IKnownFolderManager> Manager() {
    Ref<IKnownFolderManager> manager;
    CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, manager.out());
    return manager;
}

struct Refusal {
    const char* name;
    std::function<HRESULT(void** out, REFIID riid)> call;  // riid is ignored by calls without one
    // Chooses the rows for the second test: a call that takes no id has no way to answer
    // E_NOINTERFACE.
    bool has_interface_id;
};

// googletest finds this through the parameter's namespace and prints the row's name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Two classes, because values are instantiated per suite and the two tests run on different sets
// of rows.
class NullOutput : public ShellTest, public ::testing::WithParamInterface<Refusal> {};
class UnknownInterface : public ShellTest, public ::testing::WithParamInterface<Refusal> {};

// IUnknown is an interface every COM object has, so the null pointer is the only thing left to
// refuse.
TEST_P(NullOutput, IsEPointer) { EXPECT_EQ(GetParam().call(nullptr, IID_IUnknown), E_POINTER); }

TEST_P(UnknownInterface, IsENoInterfaceWithANullOutput) {
    // Non-null at first, so the call must reset the output besides returning the error.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(GetParam().call(&out, kNoSuchInterface), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

const std::vector<Refusal> kCalls = {
        Refusal{"CoCreateInstance",
                [](void** out, REFIID riid) {
                    return CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, riid, out);
                },
                true},
        Refusal{"SHGetKnownFolderIDList",
                [](void** out, REFIID) {
                    return SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr,
                                                  reinterpret_cast<PIDLIST_ABSOLUTE*>(out));
                },
                false},
        Refusal{"SHGetKnownFolderItem",
                [](void** out, REFIID riid) {
                    return SHGetKnownFolderItem(FOLDERID_UsersLibraries, KF_FLAG_DEFAULT, nullptr, riid, out);
                },
                true},
        Refusal{"SHCreateItemFromIDList",
                [](void** out, REFIID riid) {
                    // The list is freed when the lambda ends, after the call has returned.
                    IdList libraries(LibrariesIdList());
                    return SHCreateItemFromIDList(static_cast<PCIDLIST_ABSOLUTE>(libraries.p), riid, out);
                },
                true},
        Refusal{"SHCreateItemFromRelativeName",
                [](void** out, REFIID riid) {
                    return SHCreateItemFromRelativeName(Known(FOLDERID_UsersLibraries).get(), u"Music.library-ms",
                                                        nullptr, riid, out);
                },
                true},
        Refusal{"SHBindToObject",
                [](void** out, REFIID riid) {
                    IdList libraries(LibrariesIdList());
                    return SHBindToObject(nullptr, libraries.p, nullptr, riid, out);
                },
                true},
        Refusal{"EnumObjects",
                [](void** out, REFIID) {
                    IdList libraries(LibrariesIdList());
                    Ref<IShellFolder> folder;
                    // The preparation gets a valid output and a known interface; only the call
                    // under test sees `out`, so a refusal can come from nowhere else.
                    SHBindToObject(nullptr, libraries.p, nullptr, IID_IShellFolder, folder.out());
                    return folder->EnumObjects(nullptr, 0xE0, reinterpret_cast<IEnumIDList**>(out));
                },
                false},
        Refusal{"ShellLibraryQueryInterface",
                [](void** out, REFIID riid) { return Loaded()->QueryInterface(riid, out); }, true},
        Refusal{"GetFolders",
                [](void** out, REFIID riid) { return Loaded()->GetFolders(LFF_STORAGEITEMS, riid, out); }, true},
        Refusal{"GetCount",
                [](void** out, REFIID) { return Folders()->GetCount(reinterpret_cast<DWORD*>(out)); }, false},
        Refusal{"GetItemAt",
                [](void** out, REFIID) { return Folders()->GetItemAt(0, reinterpret_cast<IShellItem**>(out)); },
                false},
        Refusal{"GetDisplayName",
                [](void** out, REFIID) {
                    return Known(FOLDERID_Music)->GetDisplayName(SIGDN_NORMALDISPLAY, reinterpret_cast<LPWSTR*>(out));
                },
                false},
        Refusal{"FindFolderFromIDList",
                [](void** out, REFIID) {
                    IdList libraries(LibrariesIdList());
                    return Manager()->FindFolderFromIDList(static_cast<PCIDLIST_ABSOLUTE>(libraries.p),
                                                           reinterpret_cast<IKnownFolder**>(out));
                },
                false},
        Refusal{"GetId",
                [](void** out, REFIID) {
                    IdList libraries(LibrariesIdList());
                    Ref<IKnownFolder> folder;
                    // GetId needs a real known folder, found here from the list of Libraries.
                    Manager()->FindFolderFromIDList(static_cast<PCIDLIST_ABSOLUTE>(libraries.p), folder.put());
                    return folder->GetId(reinterpret_cast<KNOWNFOLDERID*>(out));
                },
                false},
        // Beside the plug-in's: the known folders' list and categories that the recorder and the
        // facts' tests read.
        Refusal{"GetFolderIds",
                [](void** out, REFIID) {
                    UINT count = 0;
                    return Manager()->GetFolderIds(reinterpret_cast<KNOWNFOLDERID**>(out), &count);
                },
                false},
        Refusal{"GetFolderIdsCount",
                [](void** out, REFIID) {
                    KNOWNFOLDERID* ids = nullptr;
                    const HRESULT got = Manager()->GetFolderIds(&ids, reinterpret_cast<UINT*>(out));
                    CoTaskMemFree(ids);
                    return got;
                },
                false},
        Refusal{"GetCategory",
                [](void** out, REFIID) {
                    Ref<IKnownFolder> folder;
                    Manager()->GetFolder(FOLDERID_Music, folder.put());
                    return folder->GetCategory(reinterpret_cast<KF_CATEGORY*>(out));
                },
                false}};

std::vector<Refusal> CallsWithInterfaceId() {
    std::vector<Refusal> calls;
    for (const Refusal& call : kCalls)
        if (call.has_interface_id) calls.push_back(call);
    return calls;
}

// Used as the last part of the test name, as in PlugInCalls/NullOutput.IsEPointer/GetFolders.
// Names must therefore be unique in the table and hold nothing but letters, digits and
// underscores.
std::string NameOfCall(const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; }

// All 14 rows run here and the 7 with an interface id in the next suite, 21 tests together.
INSTANTIATE_TEST_SUITE_P(PlugInCalls, NullOutput, ::testing::ValuesIn(kCalls), NameOfCall);
INSTANTIATE_TEST_SUITE_P(PlugInCalls, UnknownInterface, ::testing::ValuesIn(CallsWithInterfaceId()), NameOfCall);

}  // namespace
