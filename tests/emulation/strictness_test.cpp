// The emulation is as strict as Windows on flags, modes and contexts: undefined bits are refused with
// nothing done, creating and writing requests are booked, and the documented odd answers (S_FALSE from
// GetFolders, E_FAIL from GetItemAt, a COM error from Next) are given.
#include "shell_fixture.h"

#include <functional>

namespace {

// Each helper makes one shell call, checks that the out pointer agrees with the HRESULT and hands
// the HRESULT back. The rows of the parameterized suites wrap these helpers in lambdas, and a
// single test body compares both the answer and the exact list of booked writes. Everything runs
// inside ShellTest, whose SetUp has already initialised COM and whose TearDown counts live objects
// and task memory, so a helper must release what it obtained before it returns. The later tests
// keep their objects in hand instead, to see what state a refused load, a dropped location or a
// failed allocation leaves behind.
const HANDLE kSomeToken = reinterpret_cast<HANDLE>(0x1234);
// Minus one is the documented handle value for the default user, so it must be accepted where
// kSomeToken is refused.
const HANDLE kDefaultUser = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
// Never dereferenced: the emulation makes no bind contexts, so any pointer is someone else's.
IBindCtx* const kForeignBindContext = reinterpret_cast<IBindCtx*>(0x5678);

// The list is freed by its owner on return, so callers see the HRESULT alone. The check holds in
// both directions: a list on failure is as wrong as success without one.
HRESULT IdListOf(REFKNOWNFOLDERID id, DWORD flags, HANDLE token) {
    IdList list;
    // The owner stores a relative list while the call hands out an absolute one. The cast lets the
    // call write straight into the owner's pointer.
    const HRESULT hr = SHGetKnownFolderIDList(id, flags, token, reinterpret_cast<PIDLIST_ABSOLUTE*>(&list.p));
    EXPECT_EQ(list.p != nullptr, SUCCEEDED(hr));
    return hr;
}

HRESULT ItemOf(REFKNOWNFOLDERID id, DWORD flags, HANDLE token) {
    Ref<IShellItem> item;
    // The cast to the enumeration lets a row pass bits that have no name in it, such as
    // 0x40000000.
    const HRESULT hr = SHGetKnownFolderItem(id, KNOWN_FOLDER_FLAG(flags), token, IID_IShellItem, item.out());
    EXPECT_EQ(item.get() != nullptr, SUCCEEDED(hr));
    return hr;
}

// The Libraries list is freed when this returns, while the bound folder is moved out to the
// caller. The folder must therefore not depend on that list staying alive.
Ref<IShellFolder> LibrariesFolder() {
    IdList libraries;
    EXPECT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr,
                                     reinterpret_cast<PIDLIST_ABSOLUTE*>(&libraries.p)),
              S_OK);
    Ref<IShellFolder> folder;
    EXPECT_EQ(SHBindToObject(nullptr, libraries.p, nullptr, IID_IShellFolder, folder.out()), S_OK);
    return folder;
}

HRESULT EnumWith(DWORD flags) {
    Ref<IShellFolder> folder = LibrariesFolder();
    Ref<IEnumIDList> children;
    const HRESULT hr = folder->EnumObjects(nullptr, flags, children.put());
    // Compared with S_OK and not through SUCCEEDED: EnumObjects may answer S_FALSE, a success code
    // that comes without an enumerator.
    EXPECT_EQ(children.get() != nullptr, hr == S_OK);
    return hr;
}

// The library object is created empty and then loaded through its own method, so the mode reaches
// LoadLibraryFromItem unchanged and the bookings carry that method's name.
HRESULT LoadWith(DWORD mode) {
    Ref<IShellItem> documents;
    SHGetKnownFolderItem(FOLDERID_DocumentsLibrary, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, documents.out());
    Ref<IShellLibrary> library;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary, library.out()),
              S_OK);
    return library->LoadLibraryFromItem(documents.get(), mode);
}

HRESULT CreateManager(DWORD context) {
    Ref<IKnownFolderManager> manager;
    const HRESULT hr = CoCreateInstance(CLSID_KnownFolderManager, nullptr, context, IID_IKnownFolderManager,
                                        manager.out());
    // A refused context must leave the pointer null, otherwise Ref would release something it was
    // never given.
    EXPECT_EQ(manager.get() != nullptr, SUCCEEDED(hr));
    return hr;
}

// One row of the tables. The call is stored as a function and not run while the table is built,
// because it needs the COM state that SetUp prepares for each row.
struct Call {
    const char* name;
    std::function<HRESULT()> make;
    HRESULT expected;
    // Compared as a whole, so a missing, additional or reordered booking fails the row. An empty
    // list demands that nothing was booked.
    std::vector<std::string> writes;  // what the call books, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the structure.
void PrintTo(const Call& call, std::ostream* os) { *os << call.name; }

class Strictness : public ShellTest, public ::testing::WithParamInterface<Call> {};

TEST_P(Strictness, AnswersAsWindowsAndBooksOnlyTheWritesAskedFor) {
    const Call& call = GetParam();
    EXPECT_EQ(call.make(), call.expected);
    // Read after the call has been made, since the bookings are its side effect. A refusal with
    // the right code still fails here if it booked a write first.
    EXPECT_EQ(emu::Writes(), call.writes);
}

const char kMusic[] = "{4BD8D571-6D19-48D3-BE97-422220080E43}";

// Two rows pair a bad bit with a request that would be booked on its own: KF_FLAG_CREATE with
// 0x100000, and STGM_READWRITE with 0x80. Their empty lists prove that the bits are checked before
// any booking. In WritesAreBooked the same requests without the bad bit do leave an entry.
INSTANTIATE_TEST_SUITE_P(
    UndefinedBitsAndForeignContexts, Strictness,
    ::testing::Values(
        Call{"IdListDontUnexpandIsForSetters", [] { return IdListOf(FOLDERID_Music, KF_FLAG_DONT_UNEXPAND, nullptr); },
             E_INVALIDARG, {}},
        Call{"IdListUndefinedBit", [] { return IdListOf(FOLDERID_Music, 0x1, nullptr); }, E_INVALIDARG, {}},
        Call{"IdListCreateWithUndefinedBitWritesNothing",
             [] { return IdListOf(FOLDERID_Music, KF_FLAG_CREATE | 0x100000, nullptr); }, E_INVALIDARG, {}},
        Call{"IdListForeignToken", [] { return IdListOf(FOLDERID_Music, 0, kSomeToken); }, E_INVALIDARG, {}},
        Call{"ItemDontUnexpandIsForSetters", [] { return ItemOf(FOLDERID_Music, KF_FLAG_DONT_UNEXPAND, nullptr); },
             E_INVALIDARG, {}},
        Call{"ItemUndefinedBit", [] { return ItemOf(FOLDERID_Music, 0x40000000, nullptr); }, E_INVALIDARG, {}},
        Call{"ItemForeignToken", [] { return ItemOf(FOLDERID_UsersLibraries, 0, kSomeToken); }, E_INVALIDARG, {}},
        Call{"RelativeNameForeignBindContext",
             [] {
                 Ref<IShellItem> libraries, item;
                 SHGetKnownFolderItem(FOLDERID_UsersLibraries, KF_FLAG_DEFAULT, nullptr, IID_IShellItem,
                                      libraries.out());
                 // The parent and the name are good ones, which leaves the bind context as the
                 // reason for the refusal.
                 const HRESULT hr = SHCreateItemFromRelativeName(libraries.get(), u"Music.library-ms",
                                                                 kForeignBindContext, IID_IShellItem, item.out());
                 EXPECT_EQ(item.get(), nullptr);
                 return hr;
             },
             E_INVALIDARG, {}},
        Call{"BindForeignBindContext",
             [] {
                 Ref<IShellFolder> folder;
                 const HRESULT hr = SHBindToObject(nullptr, nullptr, kForeignBindContext, IID_IShellFolder,
                                                   folder.out());
                 EXPECT_EQ(folder.get(), nullptr);
                 return hr;
             },
             E_INVALIDARG, {}},
        Call{"EnumObjectsLowBit", [] { return EnumWith(SHCONTF_FOLDERS | 0x1); }, E_INVALIDARG, {}},
        Call{"EnumObjectsAboveSuperHidden", [] { return EnumWith(0xE0 | 0x20000); }, E_INVALIDARG, {}},
        Call{"LoadUndefinedStgmBit", [] { return LoadWith(STGM_READ | 0x8); }, E_INVALIDARG, {}},
        Call{"LoadUndefinedWriteBitWritesNothing", [] { return LoadWith(STGM_READWRITE | 0x80); }, E_INVALIDARG, {}},
        Call{"CreateReservedContext", [] { return CreateManager(CLSCTX_INPROC_SERVER | 0x40); }, E_INVALIDARG, {}},
        Call{"CreateUndefinedContext", [] { return CreateManager(CLSCTX_ALL | 0x10000000); }, E_INVALIDARG, {}},
        Call{"InitialiseWithReserved",
             [] {
                 int reserved = 0;
                 const HRESULT hr = CoInitialize(&reserved);
                 // SetUp has already initialised COM once, so the depth stays at 1. Were the
                 // refused call counted, TearDown's single CoUninitialize would leave the depth at
                 // 1 where it expects 0.
                 EXPECT_EQ(emu::ComInitDepth(), 1) << "a refused call is not counted";
                 return hr;
             },
             E_INVALIDARG, {}},
        Call{"InitialiseExUndefinedMode", [] { return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | 0x10); },
             E_INVALIDARG, {}}),
    [](const ::testing::TestParamInfo<Call>& info) { return std::string(info.param.name); });

// Counterparts of the refusals, so that a check that is too strict is noticed as well. For
// example, 0x10000 passes in EnumObjects where 0x20000 is refused, and 0x20 passes as a load mode
// where 0x8 is not. None of these calls may book a write.
INSTANTIATE_TEST_SUITE_P(
    DefinedValuesAreAccepted, Strictness,
    ::testing::Values(
        Call{"IdListDontVerifyNoAlias",
             [] { return IdListOf(FOLDERID_Music, KF_FLAG_DONT_VERIFY | KF_FLAG_NO_ALIAS, nullptr); }, S_OK, {}},
        Call{"ItemDefaultUserToken", [] { return ItemOf(FOLDERID_Music, 0, kDefaultUser); }, S_OK, {}},
        Call{"EnumObjectsSuperHiddenAndStorage", [] { return EnumWith(0xE0 | 0x10000 | SHCONTF_STORAGE); }, S_OK, {}},
        Call{"LoadReadDenyWrite", [] { return LoadWith(STGM_READ | 0x20); }, S_OK, {}},
        Call{"CreateInprocServer", [] { return CreateManager(CLSCTX_INPROC_SERVER); }, S_OK, {}}),
    [](const ::testing::TestParamInfo<Call>& info) { return std::string(info.param.name); });

// The known folder calls succeed and are booked. The loads for writing are booked too, although
// they end in E_ACCESSDENIED, so a booking records the request and not its success. The mode is
// written as plain hexadecimal: STGM_READ is 0, so STGM_READ with 0x1000 appears as 0x1000. Mode
// 0x3 holds both STGM_WRITE (1) and STGM_READWRITE (2), and is refused without an entry.
INSTANTIATE_TEST_SUITE_P(
    WritesAreBooked, Strictness,
    ::testing::Values(
        Call{"IdListCreate", [] { return IdListOf(FOLDERID_Music, KF_FLAG_CREATE, nullptr); }, S_OK,
             {std::string("SHGetKnownFolderIDList KF_FLAG_CREATE ") + kMusic}},
        Call{"IdListInit", [] { return IdListOf(FOLDERID_Music, KF_FLAG_INIT, nullptr); }, S_OK,
             {std::string("SHGetKnownFolderIDList KF_FLAG_INIT ") + kMusic}},
        Call{"ItemCreateAndInit", [] { return ItemOf(FOLDERID_Music, KF_FLAG_CREATE | KF_FLAG_INIT, nullptr); }, S_OK,
             {std::string("SHGetKnownFolderItem KF_FLAG_CREATE KF_FLAG_INIT ") + kMusic}},
        Call{"LoadReadWrite", [] { return LoadWith(STGM_READWRITE); }, E_ACCESSDENIED,
             {"LoadLibraryFromItem grfMode 0x2 Documents.library-ms"}},
        Call{"LoadWriteOnly", [] { return LoadWith(STGM_WRITE); }, E_ACCESSDENIED,
             {"LoadLibraryFromItem grfMode 0x1 Documents.library-ms"}},
        Call{"LoadReadCreate", [] { return LoadWith(STGM_READ | 0x1000); }, E_ACCESSDENIED,
             {"LoadLibraryFromItem grfMode 0x1000 Documents.library-ms"}},
        // Two values of one group are not a mode: refused before anything is opened.
        Call{"LoadAccessThree", [] { return LoadWith(0x3); }, STG_E_INVALIDFLAG, {}},
        Call{"LoadSharingBeyondDenyNone", [] { return LoadWith(0x50); }, STG_E_INVALIDFLAG, {}},
        Call{"LoadCreateAndConvert", [] { return LoadWith(0x1000 | 0x20000); }, STG_E_INVALIDFLAG, {}}),
    [](const ::testing::TestParamInfo<Call>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ALoadThatWasRefusedForWritingLeavesTheLibraryUnloaded) {
    Ref<IShellItem> documents = Library(u"Documents.library-ms");
    Ref<IShellLibrary> library;
    // Created on its own and not through SHLoadLibraryFromItem, because the object has to outlive
    // the failed load to be questioned afterwards.
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary, library.out()),
              S_OK);
    ASSERT_EQ(library->LoadLibraryFromItem(documents.get(), STGM_READWRITE), E_ACCESSDENIED);
    Ref<IShellItemArray> folders;
    // An unloaded library answers with an error. An empty array would look like a library that has
    // no folders.
    EXPECT_EQ(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out()), E_UNEXPECTED);
    EXPECT_EQ(folders.get(), nullptr);
}

// GetFolders says S_FALSE, with the folders it has, when one of the library's locations named nothing.
struct DroppedCase {
    const char* name;
    // Becomes the complete folder list of the one library in the test's profile.
    std::vector<emu::LibraryFolder> folders;
    HRESULT expected;
    // How many folders remain once the locations that name nothing are left out.
    DWORD count;
};

void PrintTo(const DroppedCase& c, std::ostream* os) { *os << c.name; }

class GetFoldersResult : public ShellTest, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(GetFoldersResult, IsSFalseWhenALocationWasDropped) {
    const DroppedCase& c = GetParam();
    emu::Profile profile;
    profile.libraries.push_back(emu::Library{u"Work.library-ms", c.folders});
    // The profile has to be in use before the library is looked up, since Work.library-ms exists
    // only there.
    emu::UseProfile(profile);
    Ref<IShellItem> work = Library(u"Work.library-ms");
    Ref<IShellLibrary> library;
    ASSERT_EQ(SHLoadLibraryFromItem(work.get(), STGM_READ, IID_IShellLibrary, library.out()), S_OK);
    // One expectation serves all three filters: the folders that do resolve pass each of them, so
    // the difference in the answer comes from the dropped location alone.
    for (LIBRARYFOLDERFILTER filter : {LFF_FORCEFILESYSTEM, LFF_STORAGEITEMS, LFF_ALLITEMS}) {
        Ref<IShellItemArray> folders;
        // The exact code matters, as SUCCEEDED is true for S_OK and S_FALSE alike. The array must
        // be there with S_FALSE too, because its count is read next.
        ASSERT_EQ(library->GetFolders(filter, IID_IShellItemArray, folders.out()), c.expected) << filter;
        DWORD count = 0;
        ASSERT_EQ(folders->GetCount(&count), S_OK);
        EXPECT_EQ(count, c.count) << filter;
    }
}

// The bad location stands last in one row and first in another, and both leave one folder, so a
// bad entry does not end the list. With the bad location alone the answer is still S_FALSE, with
// an array of count 0 and not an error.
INSTANTIATE_TEST_SUITE_P(
    Locations, GetFoldersResult,
    ::testing::Values(
        DroppedCase{"AllResolved", {{u"C:\\Data"}, {u"knownfolder:{4BD8D571-6D19-48D3-BE97-422220080E43}"}}, S_OK, 2},
        DroppedCase{"UnknownKnownFolder",
                    {{u"C:\\Data"}, {u"knownfolder:{00000000-1111-2222-3333-444444444444}"}}, S_FALSE, 1},
        DroppedCase{"UnreadableKnownFolder", {{u"knownfolder:{not a guid}"}, {u"C:\\Data"}}, S_FALSE, 1},
        DroppedCase{"NothingLeft", {{u"knownfolder:{00000000-1111-2222-3333-444444444444}"}}, S_FALSE, 0}),
    [](const ::testing::TestParamInfo<DroppedCase>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, AnIdListThatCannotBeAllocatedInNextIsAComErrorWithTheBatchTakenBack) {
    Ref<IShellFolder> folder = LibrariesFolder();
    Ref<IEnumIDList> children;
    ASSERT_EQ(folder->EnumObjects(nullptr, 0xE0, children.put()), S_OK);
    // Taken once the enumerator exists, so that only blocks made by Next can change the count.
    const std::size_t blocks = emu::TaskMemory().blocks;
    // Set after the folder has been bound, because LibrariesFolder allocates an IDList itself and
    // would use up part of the count.
    emu::FailIdListAllocation(3);
    PITEMID_CHILD batch[8] = {};
    // A value Next would not report for a batch of eight, so the 0 expected below shows that the
    // count was written on failure too.
    ULONG fetched = 99;
    EXPECT_EQ(children->Next(8, batch, &fetched), E_OUTOFMEMORY);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(emu::TaskMemory().blocks, blocks) << "the two IDLists made before the failure are freed";
    // The failed batch gave nothing away: the next call starts from the first child again.
    EXPECT_EQ(children->Next(8, batch, &fetched), S_FALSE);
    // Eight were asked for and four exist, hence S_FALSE with a partly filled batch. Had the
    // failed call moved the position by its two lists, only two would be left.
    EXPECT_EQ(fetched, 4u);
    // The lists handed out belong to the caller, and TearDown would count them as task memory left
    // behind.
    for (ULONG i = 0; i < fetched; ++i) ILFree(batch[i]);
}

TEST_F(ShellTest, AnIndexOutOfBoundsIsEFail) {
    Ref<IShellItem> documents = Library(u"Documents.library-ms");
    Ref<IShellLibrary> library;
    ASSERT_EQ(SHLoadLibraryFromItem(documents.get(), STGM_READ, IID_IShellLibrary, library.out()), S_OK);
    Ref<IShellItemArray> folders;
    ASSERT_EQ(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out()), S_OK);
    // The library has two folders, at 0 and 1, so 2 is the first index beyond the end. The largest
    // DWORD would pass for -1 in a signed comparison.
    for (DWORD index : {2u, 3u, 0xFFFFFFFFu}) {
        Ref<IShellItem> item;
        EXPECT_EQ(folders->GetItemAt(index, item.put()), E_FAIL) << index;
        EXPECT_EQ(item.get(), nullptr);
    }
}

}  // namespace
