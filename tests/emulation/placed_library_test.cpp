// A library file outside the Libraries folder: an item of its folder that loads as a library.
#include "shell_fixture.h"

namespace {

// Gives each test two library files with the same name, one in the Libraries folder holding C:\A
// and one on the desktop holding D:\B, so the folder that comes back tells which file was loaded.
// Tests that need another state call UseProfile again with a profile of their own.
class PlacedLibraryTest : public ShellTest {
protected:
    void SetUp() override {
        // Must run first: the base resets the emulation, starts COM and records the task memory
        // count that TearDown compares with, so a profile put in use earlier would not outlast it.
        ShellTest::SetUp();
        emu::Profile profile;
        profile.language = u"de-DE";
        emu::Library in_libraries;
        in_libraries.file_name = u"Projects.library-ms";
        in_libraries.folders.push_back({u"C:\\A", emu::FolderKind::FileSystem});
        profile.libraries.push_back(in_libraries);
        emu::Library on_desktop;
        on_desktop.file_name = u"Projects.library-ms";
        // A resource reference, not literal text: under de-DE the first test expects it to read
        // "Dokumente", while the parsing name stays Projects.library-ms.
        on_desktop.name = u"@shell32.dll,-34575";
        on_desktop.folders.push_back({u"D:\\B", emu::FolderKind::FileSystem});
        profile.placed.push_back({u"C:\\Users\\User\\Desktop", on_desktop});
        emu::UseProfile(profile);
    }
};

TEST_F(PlacedLibraryTest, ALibraryFileOnTheDesktopIsAFileThatLoadsAsALibrary) {
    Ref<IShellItem> desktop = KnownItem(FOLDERID_Desktop);
    Ref<IShellItem> file;
    // Asked for in other letter case than the profile has; the names checked below must come back
    // in the profile's own spelling.
    ASSERT_EQ(SHCreateItemFromRelativeName(desktop.get(), u"PROJECTS.library-ms", nullptr, IID_IShellItem, file.out()),
              S_OK);
    const std::u16string path = u"C:\\Users\\User\\Desktop\\Projects.library-ms";
    EXPECT_EQ(NameOf(file.get(), SIGDN_PARENTRELATIVEPARSING), u"Projects.library-ms");
    EXPECT_EQ(NameOf(file.get(), SIGDN_NORMALDISPLAY), u"Dokumente") << "its <name>, as in the Libraries folder";
    EXPECT_EQ(NameOf(file.get(), SIGDN_DESKTOPABSOLUTEPARSING), path);
    EXPECT_EQ(NameOf(file.get(), SIGDN_FILESYSPATH), path) << "a file of a file-system folder";
    // Starts as a failure so that S_OK can only come from the call. Passing the pointer also makes
    // Folders hand the answer back instead of checking it itself.
    HRESULT folders = E_FAIL;
    EXPECT_EQ(Folders(file.get(), LFF_STORAGEITEMS, &folders), (std::vector<std::u16string>{u"D:\\B"}));
    EXPECT_EQ(folders, S_OK);
    // The Libraries folder's library of the same name is another item.
    EXPECT_EQ(Folders(Library(u"Projects.library-ms").get(), LFF_STORAGEITEMS, &folders), (std::vector<std::u16string>{u"C:\\A"}));
}

TEST_F(PlacedLibraryTest, TheDesktopListsTheFileAndItsListLeadsBackToIt) {
    PIDLIST_ABSOLUTE desktop_list = KnownIdList(FOLDERID_Desktop);
    IdList desktop_owner(desktop_list);
    Ref<IEnumIDList> children = Children(desktop_list, 0xE0);
    ASSERT_NE(children.get(), nullptr);
    PITEMID_CHILD child[2] = {};
    ULONG fetched = 0;
    // Asks for two where one is expected: Next answers S_FALSE when it hands out fewer than asked,
    // so this also shows that no second child follows. child[1] stays null and needs no owner.
    EXPECT_EQ(children->Next(2, child, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u) << "the model's desktop holds the library file alone";
    IdList child_owner(child[0]);
    // ILCombine allocates a new list and leaves both inputs alone, so the desktop's, the child's
    // and the combined list each need their own owner, or TearDown counts leaked blocks.
    IdList absolute(ILCombine(desktop_list, child[0]));
    Ref<IShellItem> file;
    ASSERT_EQ(SHCreateItemFromIDList(absolute.p, IID_IShellItem, file.out()), S_OK);
    EXPECT_EQ(NameOf(file.get(), SIGDN_FILESYSPATH), u"C:\\Users\\User\\Desktop\\Projects.library-ms");

    Ref<IKnownFolderManager> manager;
    ASSERT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, manager.out()),
              S_OK);
    Ref<IKnownFolder> known;
    EXPECT_EQ(manager->FindFolderFromIDList(absolute.p, known.put()), E_FAIL) << "no known folder names the file";
}

TEST_F(PlacedLibraryTest, ALibraryFileInAFolderThatCannotBeReachedIsNotThere) {
    struct Case {
        const char16_t* folder;
        const char* what;
    } cases[] = {
        {u"C:\\Users\\User\\Desktop", "the desktop below a missing home folder"},
        {u"\\\\nas\\media\\Trips", "a folder on an offline share"},
    };
    // Both settings hold in each round and only the placement changes: C:\Users\User\Desktop lies
    // below the missing C:\Users\User, \\nas\media\Trips below the offline \\nas\media.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu::Profile profile;
        profile.missing = {u"C:\\Users\\User"};
        profile.offline = {u"\\\\nas\\media"};
        emu::Library placed;
        placed.file_name = u"Trips.library-ms";
        placed.file_content = "<libraryDescription/>";
        profile.placed.push_back({c.folder, placed});
        emu::UseProfile(profile);
        std::string bytes;
        EXPECT_FALSE(emu::ReadLibraryFile(std::u16string(c.folder) + u"\\Trips.library-ms", &bytes))
            << "no file to read";
        // The home folder is missing in this profile, so the list is asked for without verifying
        // that the desktop exists; KnownIdList expects S_OK.
        IdList desktop(KnownIdList(FOLDERID_Desktop, KF_FLAG_DONT_VERIFY));
        Ref<IEnumIDList> children = Children(static_cast<PCIDLIST_ABSOLUTE>(desktop.p), 0xE0);
        ASSERT_NE(children.get(), nullptr);
        PITEMID_CHILD child = nullptr;
        ULONG fetched = 0;
        EXPECT_EQ(children->Next(1, &child, &fetched), S_FALSE);
        // With nothing fetched child is still null, which ILFree accepts.
        IdList child_owner(child);
        EXPECT_EQ(fetched, 0u) << "the desktop lists no file";
    }
}

TEST_F(PlacedLibraryTest, ADirectoryProfileHasTheLibraryFilesOfItsDesktop) {
    emu::Profile profile;
    std::string error;
    ASSERT_TRUE(emu::ReadProfileDirectory(PROFILES_DIR "/placed_libraries", &profile, &error)) << error;
    // Asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(profile.desktop.size(), 1u);
    EXPECT_EQ(profile.desktop[0].file_name, u"Reisen.library-ms");
    EXPECT_EQ(profile.language, u"de-DE");
    EXPECT_EQ(profile.missing, (std::vector<std::u16string>{u"C:\\Users\\Anna\\Music"}));
    EXPECT_EQ(profile.offline, (std::vector<std::u16string>{u"\\\\nas\\media"}));
    ASSERT_EQ(profile.libraries.size(), 1u);
    EXPECT_EQ(profile.libraries[0].name, u"@shell32.dll,-34584");
    // The Desktop is the one of the user that profile.txt names.
    emu::UseProfile(profile);
    Ref<IShellItem> desktop = KnownItem(FOLDERID_Desktop);
    Ref<IShellItem> file;
    ASSERT_EQ(SHCreateItemFromRelativeName(desktop.get(), u"Reisen.library-ms", nullptr, IID_IShellItem, file.out()),
              S_OK);
    EXPECT_EQ(NameOf(file.get(), SIGDN_FILESYSPATH), u"C:\\Users\\Anna\\Desktop\\Reisen.library-ms");
}

// A plain TEST, since it only reads directories and needs neither COM nor a profile in use.
TEST(ProfileDirectory, ASettingItDoesNotKnowIsReportedWithItsLine) {
    struct Case {
        const char* directory;
        const char* message;
    } cases[] = {
        {PROFILES_DIR "/misspelt_setting", "profile.txt:3: unknown setting \"langauge\""},
        {PROFILES_DIR "/bad_language_tag", "profile.txt:1: \"Deutsch (Deutschland)\" is no language tag"},
        {PROFILES_DIR "/no-such-directory", "cannot read " PROFILES_DIR "/no-such-directory: no such directory"},
    };
    for (const Case& c : cases) {
        emu::Profile profile;
        std::string error;
        EXPECT_FALSE(emu::ReadProfileDirectory(c.directory, &profile, &error));
        // Searches for a part because the error puts the directory's path before profile.txt; the
        // number after the file name is the line of the rejected setting, such as 3 for
        // "langauge".
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
