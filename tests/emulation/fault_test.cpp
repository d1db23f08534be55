// Fault injection: each API's k-th call fails (or succeeds with a null output) and the others do not.
#include "shell_fixture.h"

#include <functional>

namespace {

constexpr HRESULT kInjected = (HRESULT)0x80070005L;  // access denied: no call answers it by itself

// One call of the API under test: its result, and whether it produced its output.
struct Outcome {
    HRESULT result;
    // For calls that give a value instead of a pointer, this means the right value: a count of 2
    // from GetCount, 4 children from Next, the expected ID from GetId.
    bool produced;
};

Ref<IShellItem> DocumentsLibrary() {
    Ref<IShellItem> item;
    SHGetKnownFolderItem(FOLDERID_DocumentsLibrary, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.out());
    return item;
}

// Creates an empty library object and loads the item into it in a second step. Both the item and
// the results of the calls are dropped, so a failure here shows only in the API under test.
Ref<IShellLibrary> LoadedDocuments() {
    Ref<IShellItem> item = DocumentsLibrary();
    Ref<IShellLibrary> library;
    CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary, library.out());
    library->LoadLibraryFromItem(item.get(), STGM_READ);
    return library;
}

// The library is released on return, so the array has to stay usable without it. It holds two
// folders, which the GetCount and GetItemAt cases rely on.
Ref<IShellItemArray> DocumentsFolders() {
    Ref<IShellLibrary> library = LoadedDocuments();
    Ref<IShellItemArray> folders;
    library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out());
    return folders;
}

Ref<IEnumIDList> LibrariesChildren() {
    IdList libraries(LibrariesIdList());
    Ref<IShellFolder> folder;
    SHBindToObject(nullptr, libraries.p, nullptr, IID_IShellFolder, folder.out());
    Ref<IEnumIDList> children;
    // 0xE0 is SHCONTF_FOLDERS (0x20), SHCONTF_NONFOLDERS (0x40) and SHCONTF_INCLUDEHIDDEN (0x80)
    // together.
    folder->EnumObjects(nullptr, 0xE0, children.put());
    return children;
}

// Creating a manager counts as a call of CoCreateInstance and of CreateKnownFolderManager. The
// cases that use this helper test other APIs, so their call numbers are not shifted by it.
Ref<IKnownFolderManager> Manager() {
    Ref<IKnownFolderManager> manager;
    CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, manager.out());
    return manager;
}

// `out` has to be a reference. The callers pass the API call and the Ref it fills in one argument
// list, whose order of evaluation is unspecified; a copy could be taken before the call. Through
// the reference the pointer is read in the body, after both arguments are done.
template <class T>
Outcome Interface(HRESULT hr, const Ref<T>& out) {
    return Outcome{hr, out.get() != nullptr};
}

struct FaultCase {
    const char* name;
    emu::Api api;
    HRESULT injected;  // what FailCall is told to answer; the call's result when it fails
    // Has to agree with what NullOutputOnCall answers for this API; NullOutputWhereThereIsOne
    // compares the two.
    bool has_null_output;
    // Has to call the API under test exactly once, setup included. The tests take the n-th run of
    // this function to be the API's n-th call, so a second use in the setup would make the fault
    // hit the wrong run. It captures nothing and builds its objects anew on each run, which lets
    // it run again after a Reset.
    std::function<Outcome()> call;
};

// Each row runs through all the FaultTest tests below. A new API needs only a row whose function
// maps the normal answer to S_OK and passes a failure on unchanged.
const FaultCase kCases[] = {
    {"CoCreateInstance", emu::Api::CoCreateInstance, kInjected, false,
     [] {
         Ref<IShellLibrary> library;
         return Interface(CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_ALL, IID_IShellLibrary, library.out()),
                          library);
     }},
    {"CreateKnownFolderManager", emu::Api::CreateKnownFolderManager, kInjected, false,
     [] {
         Ref<IKnownFolderManager> manager;
         return Interface(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager,
                                           manager.out()),
                          manager);
     }},
    {"CreateShellLibrary", emu::Api::CreateShellLibrary, kInjected, false,
     [] {
         Ref<IShellLibrary> library;
         // The library object is created inside this call, so a creation fault appears as the
         // result of SHLoadLibraryFromItem. The LoadLibraryFromItem row makes the same call and
         // has its loading step fail instead.
         return Interface(SHLoadLibraryFromItem(DocumentsLibrary().get(), STGM_READ, IID_IShellLibrary, library.out()),
                          library);
     }},
    {"SHGetKnownFolderIDList", emu::Api::SHGetKnownFolderIDList, kInjected, true,
     [] {
         IdList pidl;
         HRESULT hr = SHGetKnownFolderIDList(FOLDERID_Documents, 0, nullptr, reinterpret_cast<PIDLIST_ABSOLUTE*>(&pidl.p));
         return Outcome{hr, pidl.p != nullptr};
     }},
    {"SHGetKnownFolderItem", emu::Api::SHGetKnownFolderItem, kInjected, true,
     [] {
         Ref<IShellItem> item;
         return Interface(SHGetKnownFolderItem(FOLDERID_Music, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.out()),
                          item);
     }},
    {"SHCreateItemFromIDList", emu::Api::SHCreateItemFromIDList, kInjected, true,
     [] {
         IdList pidl(LibrariesIdList());
         Ref<IShellItem> item;
         return Interface(SHCreateItemFromIDList(pidl.p, IID_IShellItem, item.out()), item);
     }},
    {"SHCreateItemFromRelativeName", emu::Api::SHCreateItemFromRelativeName, kInjected, true,
     [] {
         Ref<IShellItem> parent;
         SHGetKnownFolderItem(FOLDERID_UsersLibraries, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, parent.out());
         Ref<IShellItem> item;
         // The parent comes from SHGetKnownFolderItem, which has its own call count, so getting it
         // anew on each run does not use up the fault.
         return Interface(SHCreateItemFromRelativeName(parent.get(), u"Music.library-ms", nullptr, IID_IShellItem,
                                                       item.out()),
                          item);
     }},
    {"SHBindToObject", emu::Api::SHBindToObject, kInjected, true,
     [] {
         IdList pidl(LibrariesIdList());
         Ref<IShellFolder> folder;
         return Interface(SHBindToObject(nullptr, pidl.p, nullptr, IID_IShellFolder, folder.out()), folder);
     }},
    {"EnumObjects", emu::Api::EnumObjects, kInjected, true,
     [] {
         IdList pidl(LibrariesIdList());
         Ref<IShellFolder> folder;
         SHBindToObject(nullptr, pidl.p, nullptr, IID_IShellFolder, folder.out());
         Ref<IEnumIDList> children;
         HRESULT hr = folder->EnumObjects(nullptr, 0xE0, children.put());
         // A null enumerator comes with S_FALSE, as Windows gives for nothing to list.
         return Outcome{hr == S_FALSE && children.get() == nullptr ? S_OK : hr, children.get() != nullptr};
     }},
    {"Next", emu::Api::Next, kInjected, false,
     [] {
         Ref<IEnumIDList> children = LibrariesChildren();
         PITEMID_CHILD out[8] = {};
         // Neither 99 nor 0 is the expected 4, so a failed call counts as not produced whether it
         // clears the count or leaves it alone.
         ULONG fetched = 99;
         HRESULT hr = children->Next(8, out, &fetched);
         for (ULONG i = 0; i < fetched && i < 8; ++i) ILFree(out[i]);
         // Eight are asked for and there are four libraries, so the normal answer is S_FALSE with
         // 4. It is turned into S_OK because the tests compare with that; an injected error passes
         // through as it is.
         return Outcome{hr == S_FALSE ? S_OK : hr, fetched == 4};
     }},
    {"LoadLibraryFromItem", emu::Api::LoadLibraryFromItem, kInjected, false,
     [] {
         Ref<IShellLibrary> library;
         HRESULT hr = SHLoadLibraryFromItem(DocumentsLibrary().get(), STGM_READ, IID_IShellLibrary, library.out());
         return Interface(hr, library);
     }},
    {"GetFolders", emu::Api::GetFolders, kInjected, true,
     [] {
         Ref<IShellLibrary> library = LoadedDocuments();
         Ref<IShellItemArray> folders;
         return Interface(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out()), folders);
     }},
    {"GetCount", emu::Api::GetCount, kInjected, false,
     [] {
         // Differs from the expected 2, so a failed GetCount that leaves it alone is not taken for
         // a success.
         DWORD count = 99;
         HRESULT hr = DocumentsFolders()->GetCount(&count);
         return Outcome{hr, count == 2};
     }},
    {"GetItemAt", emu::Api::GetItemAt, kInjected, true,
     [] {
         Ref<IShellItem> folder;
         // Index 1 is the second and last folder of the Documents library.
         return Interface(DocumentsFolders()->GetItemAt(1, folder.put()), folder);
     }},
    {"GetDisplayName", emu::Api::GetDisplayName, kInjected, true,
     [] {
         TaskText name;
         HRESULT hr = DocumentsLibrary()->GetDisplayName(SIGDN_NORMALDISPLAY, &name.p);
         return Outcome{hr, name.p != nullptr};
     }},
    {"FindFolderFromIDList", emu::Api::FindFolderFromIDList, kInjected, true,
     [] {
         IdList pidl(LibrariesIdList());
         Ref<IKnownFolder> known;
         return Interface(Manager()->FindFolderFromIDList(pidl.p, known.put()), known);
     }},
    {"GetId", emu::Api::GetId, kInjected, false,
     [] {
         IdList pidl(LibrariesIdList());
         Ref<IKnownFolder> known;
         // Only setup here: this lookup has its own call count, and the fault is set on GetId
         // alone.
         Manager()->FindFolderFromIDList(pidl.p, known.put());
         KNOWNFOLDERID id = {};
         HRESULT hr = known->GetId(&id);
         return Outcome{hr, id == FOLDERID_UsersLibraries};
     }},
    {"ILCombine", emu::Api::ILCombine, E_OUTOFMEMORY, false,
     [] {
         IdList pidl(LibrariesIdList());
         // Joining the list to itself names no real item, but only the allocation matters here.
         // ILCombine has no HRESULT and reports failure as null, so the outcome below puts
         // E_OUTOFMEMORY in its place, the same value the row injects. ILClone and CoTaskMemAlloc
         // are treated alike.
         IdList combined(ILCombine(pidl.p, pidl.p));
         return Outcome{combined.p != nullptr ? S_OK : E_OUTOFMEMORY, combined.p != nullptr};
     }},
    {"ILClone", emu::Api::ILClone, E_OUTOFMEMORY, false,
     [] {
         IdList pidl(LibrariesIdList());
         IdList clone(ILClone(pidl.p));
         return Outcome{clone.p != nullptr ? S_OK : E_OUTOFMEMORY, clone.p != nullptr};
     }},
    {"CoTaskMemAlloc", emu::Api::CoTaskMemAlloc, E_OUTOFMEMORY, false,
     [] {
         void* block = CoTaskMemAlloc(16);
         // CoTaskMemFree accepts null, so the failing run needs no branch.
         CoTaskMemFree(block);
         return Outcome{block != nullptr ? S_OK : E_OUTOFMEMORY, block != nullptr};
     }},
};

// GoogleTest finds this through the argument's namespace and prints the API's name for a
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultTest : public ShellTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, SecondCallFailsAloneAndLeaksNothing) {
    const FaultCase& c = GetParam();
    // Sets the fault on the second call only. The first run shows that calls before it are
    // untouched, the third that the fault does not stay.
    ASSERT_TRUE(emu::FailCall(c.api, 2, c.injected));
    Outcome first = c.call();
    Outcome second = c.call();
    Outcome third = c.call();
    EXPECT_EQ(first.result, S_OK);
    EXPECT_TRUE(first.produced);
    EXPECT_EQ(second.result, c.injected);
    EXPECT_FALSE(second.produced);
    EXPECT_EQ(third.result, S_OK);
    EXPECT_TRUE(third.produced);
}

TEST_P(FaultTest, EveryCallFailsFromTheNthOn) {
    const FaultCase& c = GetParam();
    // With kEveryCall the fault holds from the given call on, here from the first, until Reset
    // removes it.
    ASSERT_TRUE(emu::FailCall(c.api, 1, c.injected, emu::kEveryCall));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.call().result, c.injected) << "call " << i;
    emu::Reset();
    EXPECT_EQ(c.call().result, S_OK) << "Reset clears the fault";
}

TEST_P(FaultTest, NullOutputWhereThereIsOne) {
    const FaultCase& c = GetParam();
    // Setting the fault is itself a check: for an API without such an output the answer must be
    // false, and the test then ends there. For the others the next call must report success and
    // still give null, a pairing that callers who test only the HRESULT would miss.
    ASSERT_EQ(emu::NullOutputOnCall(c.api, 1), c.has_null_output);
    if (!c.has_null_output) return;
    Outcome outcome = c.call();
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_FALSE(outcome.produced);
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Apis, FaultTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The first three functions return void, so there is no result to inject, and FailCall has to
// refuse them rather than accept a fault that could never show.
TEST(Faults, ApisWithoutAResultCannotFail) {
    EXPECT_FALSE(emu::FailCall(emu::Api::ILFree, 1, E_FAIL));
    EXPECT_FALSE(emu::FailCall(emu::Api::CoTaskMemFree, 1, E_FAIL));
    EXPECT_FALSE(emu::FailCall(emu::Api::CoUninitialize, 1, E_FAIL));
    EXPECT_FALSE(emu::FailCall(emu::Api::GetCount, 0, E_FAIL)) << "calls count from 1";
}

class DisplayNameFaultTest : public ShellTest {};

TEST_F(DisplayNameFaultTest, ByItemNameOrByKind) {
    // The item is found by its file name in any letter case: MUSIC here, Music below. The fault
    // holds for that item's names of both kinds tried, and Videos keeps its own.
    emu::FailDisplayNameOf(u"MUSIC.library-ms", kInjected);
    Ref<IShellItem> music = Library(u"Music.library-ms");
    Ref<IShellItem> videos = Library(u"Videos.library-ms");
    EXPECT_EQ(NameOf(music.get(), SIGDN_NORMALDISPLAY), u"<failed>");
    EXPECT_EQ(NameOf(music.get(), SIGDN_PARENTRELATIVEPARSING), u"<failed>");
    EXPECT_EQ(NameOf(videos.get(), SIGDN_NORMALDISPLAY), u"Videos");

    // This fault goes by the kind of name, not by the item, so Videos now fails for this one kind
    // and still answers for another.
    emu::FailDisplayNameKind(SIGDN_DESKTOPABSOLUTEEDITING, kInjected);
    // Starts non-null to show that the failed call sets the output to null.
    LPWSTR name = reinterpret_cast<LPWSTR>(1);
    EXPECT_EQ(videos->GetDisplayName(SIGDN_DESKTOPABSOLUTEEDITING, &name), kInjected);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(NameOf(videos.get(), SIGDN_PARENTRELATIVEPARSING), u"Videos.library-ms");
}

TEST_F(DisplayNameFaultTest, KnownFolderManagerCreationFailsForGoodUntilReset) {
    emu::FailKnownFolderManagerCreation(kInjected);
    for (int i = 0; i < 2; ++i) {
        Ref<IKnownFolderManager> manager;
        EXPECT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager,
                                   manager.out()),
                  kInjected);
        EXPECT_EQ(manager.get(), nullptr);
    }
    Ref<IShellLibrary> library;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_ALL, IID_IShellLibrary, library.out()), S_OK)
        << "only the manager's class fails";
    // Failed calls are counted too. The two manager attempts count under both names, and the
    // library adds one more to CoCreateInstance: 2 and 3.
    EXPECT_EQ(emu::CallCount(emu::Api::CreateKnownFolderManager), 2u);
    EXPECT_EQ(emu::CallCount(emu::Api::CoCreateInstance), 3u);
}

TEST(Books, ApiNamesAreDistinct) {
    // Starting `b` at a + 1 compares each pair once and no name with itself. Api::Count is the end
    // of the range, not an API, so the values before it have to run from 0 without gaps.
    for (int a = 0; a < static_cast<int>(emu::Api::Count); ++a)
        for (int b = a + 1; b < static_cast<int>(emu::Api::Count); ++b)
            EXPECT_STRNE(emu::ApiName(static_cast<emu::Api>(a)), emu::ApiName(static_cast<emu::Api>(b)));
}

}  // namespace
