// Libraries: loading through SHLoadLibraryFromItem, GetFolders with its filters, and the references.
#include "shell_fixture.h"

#include <thread>
#include <vector>

namespace {

// Takes libraries end to end through the emulated shell: a profile supplies the library
// descriptions, an IShellItem names one, SHLoadLibraryFromItem turns it into an IShellLibrary, and
// GetFolders yields the items whose paths are compared in order. Tests that need other libraries
// install their profile before they make any item. The expected object counts include the items a
// test itself still holds, so an extra Ref in a test changes them. The last test does without the
// fixture and repeats the walk from eight threads.
class LibraryTest : public ShellTest {
protected:
    static HRESULT Load(IShellItem* item) {
        // Starts as a non-null dummy, so a failing load has to clear the output itself for the
        // check below to pass.
        void* library = reinterpret_cast<void*>(1);
        HRESULT hr = SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, &library);
        // Released only on success: had a failed load left the dummy in place, Release would go
        // through an invalid pointer. Afterwards the pointer is compared with null, not
        // dereferenced.
        if (library != nullptr && SUCCEEDED(hr)) static_cast<IShellLibrary*>(library)->Release();
        EXPECT_EQ(library == nullptr, FAILED(hr));
        return hr;
    }
};

TEST_F(LibraryTest, DefaultLibrariesHoldTheUsersFolderThenThePublicOne) {
    // Spelt in another letter case than the Documents.library-ms of the other tests, so the lookup
    // has to ignore case.
    Ref<IShellItem> documents = Library(u"documents.LIBRARY-MS");
    EXPECT_EQ(Folders(documents.get(), LFF_STORAGEITEMS),
              (std::vector<std::u16string>{u"C:\\Users\\User\\Documents", u"C:\\Users\\Public\\Documents"}));
    Ref<IShellItem> videos = Library(u"Videos.library-ms");
    EXPECT_EQ(Folders(videos.get(), LFF_FORCEFILESYSTEM),
              (std::vector<std::u16string>{u"C:\\Users\\User\\Videos", u"C:\\Users\\Public\\Videos"}));
}

TEST_F(LibraryTest, FiltersSelectByKindOfFolder) {
    emu::Profile profile;
    // One location of each kind, and a fourth given as a known folder id, which has to resolve to
    // the user's Music path. It passes all three filters and stays last, because the order of the
    // description is kept.
    profile.libraries.push_back(emu::Library{u"Mixed.library-ms",
                                             {{u"C:\\Data", emu::FolderKind::FileSystem},
                                              {u"Phone", emu::FolderKind::Storage},
                                              {u"Network", emu::FolderKind::Virtual},
                                              {u"knownfolder:{4BD8D571-6D19-48D3-BE97-422220080E43}"}}});
    emu::UseProfile(profile);
    Ref<IShellItem> mixed = Library(u"Mixed.library-ms");
    const std::u16string music = u"C:\\Users\\User\\Music";
    // The filters widen step by step: two of the four locations pass here, three with the phone
    // added, and four with the network as well.
    EXPECT_EQ(Folders(mixed.get(), LFF_FORCEFILESYSTEM), (std::vector<std::u16string>{u"C:\\Data", music}));
    EXPECT_EQ(Folders(mixed.get(), LFF_STORAGEITEMS),
              (std::vector<std::u16string>{u"C:\\Data", u"Computer\\Phone", music}));
    EXPECT_EQ(Folders(mixed.get(), LFF_ALLITEMS),
              (std::vector<std::u16string>{u"C:\\Data", u"Computer\\Phone", u"Computer\\Network", music}));
}

TEST_F(LibraryTest, ReferencesThroughLoadAndGetFolders) {
    Ref<IShellItem> documents = Library(u"Documents.library-ms");
    Ref<IShellLibrary> library;
    ASSERT_EQ(SHLoadLibraryFromItem(documents.get(), STGM_READ, IID_IShellLibrary, library.out()), S_OK);
    // The item, and the library with the one reference of the caller (the creating one was released).
    EXPECT_EQ(emu::LiveObjectCount(), 2u);
    // AddRef and Release return the new count, so going from 1 to 2 and back shows that the load
    // left a single reference.
    EXPECT_EQ(library->AddRef(), 2u);
    EXPECT_EQ(library->Release(), 1u);
    {
        // The inner scope makes the array and the item go before the last count is taken.
        Ref<IShellItemArray> folders;
        ASSERT_EQ(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out()), S_OK);
        // Five is the library's item, the library, the array and the two folders of Documents.
        EXPECT_EQ(emu::LiveObjectCount(), 5u) << "the array and one item per folder";
        Ref<IShellItem> first;
        ASSERT_EQ(folders->GetItemAt(0, first.put()), S_OK);
        // The third reference is the AddRef made here. It needs the Release by hand below, or the
        // item would outlive the scope and the final count would exceed 2.
        EXPECT_EQ(first->AddRef(), 3u) << "held by the array and by us";
        first->Release();
    }
    EXPECT_EQ(emu::LiveObjectCount(), 2u) << "releasing the array releases its items";
}

TEST_F(LibraryTest, LoadsOnlyValidLibraryItems) {
    emu::Profile profile;
    // The false lets the item exist while its load fails; the empty library below keeps the
    // default and loads.
    profile.libraries.push_back(emu::Library{u"Broken.library-ms", {}, false});
    profile.libraries.push_back(emu::Library{u"Empty.library-ms", {}});
    emu::UseProfile(profile);
    Ref<IShellItem> documents_folder = KnownItem(FOLDERID_Documents);
    Ref<IShellItem> libraries_folder = KnownItem(FOLDERID_UsersLibraries);
    Ref<IShellItem> broken = Library(u"Broken.library-ms");
    Ref<IShellItem> empty = Library(u"Empty.library-ms");
    EXPECT_TRUE(FAILED(Load(documents_folder.get())));
    EXPECT_TRUE(FAILED(Load(libraries_folder.get())));
    EXPECT_TRUE(FAILED(Load(broken.get())));
    // A library without folders is valid: the load succeeds and the list is merely empty.
    EXPECT_EQ(Load(empty.get()), S_OK);
    EXPECT_TRUE(Folders(empty.get(), LFF_ALLITEMS).empty());
    // Four calls of Load and the one load inside Folders make five, so the three loads that fail
    // are counted too.
    EXPECT_EQ(emu::CallCount(emu::Api::CreateShellLibrary), 5u);
}

TEST_F(LibraryTest, ChildWithoutItemIsListedButCannotBeMade) {
    emu::Profile profile;
    // The last false is what takes the item away: the folder still lists the child, but no item
    // can be made from its name or its list.
    profile.libraries.push_back(emu::Library{u"Ghost.library-ms", {}, true, false});
    emu::UseProfile(profile);
    Ref<IShellItem> libraries = KnownItem(FOLDERID_UsersLibraries);
    Ref<IShellItem> ghost;
    EXPECT_TRUE(FAILED(SHCreateItemFromRelativeName(libraries.get(), u"Ghost.library-ms", nullptr, IID_IShellItem,
                                                    ghost.out())));
    PIDLIST_ABSOLUTE ghost_list = nullptr;
    PIDLIST_ABSOLUTE parent = nullptr;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &parent), S_OK);
    // Taken over at once, because a failing ASSERT below leaves the function and the list would
    // stay allocated.
    IdList parent_owner(parent);
    Ref<IShellFolder> folder;
    ASSERT_EQ(SHBindToObject(nullptr, parent, nullptr, IID_IShellFolder, folder.out()), S_OK);
    Ref<IEnumIDList> children;
    ASSERT_EQ(folder->EnumObjects(nullptr, 0xE0, children.put()), S_OK);
    PITEMID_CHILD child = nullptr;
    // The fetched count may be null only because a single element is asked for.
    ASSERT_EQ(children->Next(1, &child, nullptr), S_OK) << "it is listed";
    IdList child_owner(child);
    // ILCombine allocates a new list and leaves both inputs alone, hence three separate owners.
    ghost_list = ILCombine(parent, child);
    IdList ghost_owner(ghost_list);
    EXPECT_EQ(SHCreateItemFromIDList(ghost_list, IID_IShellItem, ghost.out()), HRESULT_FILE_NOT_FOUND);
    EXPECT_EQ(ghost.get(), nullptr);
}

}  // namespace

namespace {

// Eight threads walk the shared namespace at once, each in its own apartment.
TEST(LibraryThreads, EightThreadsKeepTheirOwnBooksBalanced) {
    // No fixture prepares this test, and the totals at the end are only meaningful from a clean
    // start.
    emu::Reset();
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can write its own element
    // without a lock. The -1 in depth_after makes a thread that gave up early fail the check.
    std::vector<int> folders_seen(8, 0);
    std::vector<int> depth_after(8, -1);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &folders_seen, &depth_after] {
            // Even threads enter a single-threaded apartment and odd ones the multithreaded one,
            // so both kinds use the namespace together.
            if (CoInitializeEx(nullptr, t % 2 == 0 ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED) != S_OK) return;
            for (int round = 0; round < 50; ++round) {
                // The Refs live in the loop body, so each round releases its objects, and all are
                // gone before CoUninitialize.
                Ref<IShellItem> libraries;
                SHGetKnownFolderItem(FOLDERID_UsersLibraries, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, libraries.out());
                Ref<IShellItem> pictures;
                SHCreateItemFromRelativeName(libraries.get(), u"Pictures.library-ms", nullptr, IID_IShellItem,
                                             pictures.out());
                Ref<IShellLibrary> library;
                if (FAILED(SHLoadLibraryFromItem(pictures.get(), STGM_READ, IID_IShellLibrary, library.out()))) return;
                Ref<IShellItemArray> folders;
                library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out());
                DWORD count = 0;
                folders->GetCount(&count);
                folders_seen[t] += static_cast<int>(count);
            }
            CoUninitialize();
            // Read on the worker itself, since the depth is that of the calling thread.
            depth_after[t] = emu::ComInitDepth();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) {
        // 50 rounds with the two folders of Pictures give 100.
        EXPECT_EQ(folders_seen[t], 100) << "thread " << t;
        EXPECT_EQ(depth_after[t], 0) << "thread " << t;
    }
    // These totals hold only after the joins, when no thread is still working.
    EXPECT_EQ(emu::ComInitOutstanding(), 0);
    EXPECT_EQ(emu::LiveObjectCount(), 0u);
    EXPECT_EQ(emu::TaskMemory().blocks, 0u);
}

}  // namespace
