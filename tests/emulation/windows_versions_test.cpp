// The known folders of Windows 7 to 11, where they lie by default and where a profile moves them,
// the libraries of all users, and the settings of a profile directory that describe such a machine.
#include "shell_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// PathOf goes through a shell item, while Find keeps the bare result code, so the tests can tell
// apart the ways in which a folder is refused.
class WindowsVersionsTest : public ShellTest {
protected:
    static std::u16string PathOf(REFKNOWNFOLDERID id) { return NameOf(KnownItem(id).get(), SIGDN_FILESYSPATH); }
    // The list is asked for only to learn the result and is freed at once. It starts as null,
    // which ILFree accepts, so a failed call needs no branch of its own.
    static HRESULT Find(REFKNOWNFOLDERID id) {
        PIDLIST_ABSOLUTE list = nullptr;
        const HRESULT hr = SHGetKnownFolderIDList(id, 0, nullptr, &list);
        ILFree(list);
        return hr;
    }
};

// Builds on the default profile, so its standard libraries stay in place. The user name decides
// the home directory that the expected paths spell out, C:\Users\Anna. The build stays 0, as these
// tests depend only on the major and minor version.
emu::Profile OnWindows(unsigned major, unsigned minor) {
    emu::Profile profile = emu::DefaultProfile();
    profile.user = u"Anna";
    profile.system = emu::SystemVersion{major, minor, 0};
    return profile;
}

TEST_F(WindowsVersionsTest, TheLibrariesOfWindows81OnAreKnownFoldersWhereTheirFilesAre) {
    emu::Profile profile = OnWindows(10, 0);
    // Both libraries have a file name and no folders, which is enough here: the test asks only
    // which file a known folder leads to.
    for (const char16_t* file : {u"CameraRoll.library-ms", u"SavedPictures.library-ms"}) {
        emu::Library library;
        library.file_name = file;
        profile.libraries.push_back(library);
    }
    emu::UseProfile(profile);
    // The parent-relative parsing name is the file's name, so this shows that the GUID led to the
    // very file added above.
    EXPECT_EQ(NameOf(KnownItem(FOLDERID_CameraRollLibrary).get(), SIGDN_PARENTRELATIVEPARSING), u"CameraRoll.library-ms");
    EXPECT_EQ(NameOf(KnownItem(FOLDERID_SavedPicturesLibrary).get(), SIGDN_PARENTRELATIVEPARSING),
              u"SavedPictures.library-ms");
    // Recorded TV's library came with Windows 7: a standard library whose file is absent.
    EXPECT_EQ(Find(FOLDERID_RecordedTVLibrary), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    // The same files on Windows 7 are libraries, but no known folder names them.
    profile.system = emu::SystemVersion{};
    // The user and both library files stay as they were, so the version is the only difference
    // between the two halves of the test.
    emu::UseProfile(profile);
    // Two refusals are kept apart: a known folder that the system defines but whose file is absent
    // gives ERROR_FILE_NOT_FOUND, and a GUID that this version does not define gives E_INVALIDARG.
    EXPECT_EQ(Find(FOLDERID_CameraRollLibrary), E_INVALIDARG);
    EXPECT_EQ(NameOf(Library(u"CameraRoll.library-ms").get(), SIGDN_PARENTRELATIVEPARSING), u"CameraRoll.library-ms");
}

// Three folders are moved, and the test then follows what is derived from them: folders below
// them, libraries that include them, a file lying in one, and the way back from a list to its
// known folder.
TEST_F(WindowsVersionsTest, AMovedKnownFolderTakesEverythingThatDependsOnItAlong) {
    emu::Profile profile = OnWindows(10, 0);
    // The small drive letter and the trailing backslash are deliberate. The path must come back as
    // D:\Dokumente everywhere below.
    profile.moved.push_back({FOLDERID_Documents, u"d:\\Dokumente\\"});
    profile.moved.push_back({FOLDERID_Pictures, u"C:\\Users\\Anna\\OneDrive\\Pictures"});
    profile.moved.push_back({FOLDERID_Desktop, u"C:\\Users\\Anna\\OneDrive\\Desktop"});
    emu::Library on_desktop;
    on_desktop.file_name = u"Belege.library-ms";
    // The GUID is that of Documents. Because the library names the folder by GUID and not by path,
    // its location must follow the move to D:.
    on_desktop.folders.push_back({u"knownfolder:{FDD39AD0-238F-46AF-ADB4-6C85480369C7}", emu::FolderKind::FileSystem});
    profile.desktop.push_back(on_desktop);
    emu::UseProfile(profile);

    EXPECT_EQ(PathOf(FOLDERID_Documents), u"D:\\Dokumente") << "in the shell's form";
    // Camera Roll has no entry in profile.moved. Its path is put together from where Pictures now
    // lies, so moving the parent is enough.
    EXPECT_EQ(PathOf(FOLDERID_CameraRoll), u"C:\\Users\\Anna\\OneDrive\\Pictures\\Camera Roll") << "below Pictures";
    EXPECT_EQ(PathOf(FOLDERID_Music), u"C:\\Users\\Anna\\Music") << "not moved";
    EXPECT_EQ(PathOf(FOLDERID_Desktop), u"C:\\Users\\Anna\\OneDrive\\Desktop");
    // Only the user's half of the library moves. The public folder is a known folder of its own
    // and keeps its place.
    EXPECT_EQ(Folders(Library(u"Documents.library-ms").get(), LFF_STORAGEITEMS),
              (std::vector<std::u16string>{u"D:\\Dokumente", u"C:\\Users\\Public\\Documents"}));
    EXPECT_EQ(Folders(Library(u"Pictures.library-ms").get(), LFF_STORAGEITEMS),
              (std::vector<std::u16string>{u"C:\\Users\\Anna\\OneDrive\\Pictures", u"C:\\Users\\Public\\Pictures"}));
    // The Desktop's library file lies on the moved Desktop.
    Ref<IShellItem> file;
    // The file is looked up by name from the Desktop's item, so it is found only if the Desktop's
    // contents moved together with its path.
    ASSERT_EQ(SHCreateItemFromRelativeName(KnownItem(FOLDERID_Desktop).get(), u"Belege.library-ms", nullptr,
                                           IID_IShellItem, file.out()),
              S_OK);
    EXPECT_EQ(NameOf(file.get(), SIGDN_FILESYSPATH), u"C:\\Users\\Anna\\OneDrive\\Desktop\\Belege.library-ms");
    EXPECT_EQ(Folders(file.get(), LFF_STORAGEITEMS), std::vector<std::u16string>{u"D:\\Dokumente"});
    // The moved folder is the known folder the manager names for its list.
    Ref<IKnownFolderManager> manager;
    ASSERT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER, IID_IKnownFolderManager,
                               manager.out()),
              S_OK);
    IdList documents(KnownIdList(FOLDERID_Documents));
    Ref<IKnownFolder> known;
    // This is the reverse of the lookups above, from a list to a known folder. The list describes
    // D:\Dokumente, so the manager has to match against the moved place and not the default one.
    ASSERT_EQ(manager->FindFolderFromIDList(static_cast<PCIDLIST_ABSOLUTE>(documents.p), known.put()), S_OK);
    // Zeroed first, so that a GetId that writes nothing cannot pass the comparison by chance.
    KNOWNFOLDERID id = {};
    EXPECT_EQ(known->GetId(&id), S_OK);
    EXPECT_TRUE(id == FOLDERID_Documents);
}

// One public library has a name the user lacks and the other has a name the user already has. The
// first must appear beside the user's own libraries, and the second must leave no trace, neither
// as a child nor in the folders of Music.
TEST_F(WindowsVersionsTest, LibrariesOfAllUsersAreChildrenOfTheLibrariesFolder) {
    emu::Profile profile = OnWindows(6, 1);
    emu::Library recorded;
    recorded.file_name = u"RecordedTV.library-ms";
    recorded.name = u"@shell32.dll,-34615";
    recorded.folders.push_back({u"shell:public\\Recorded TV", emu::FolderKind::FileSystem});
    emu::Library shared_music;  // hidden by the user's own Music.library-ms
    // The name differs from the user's Music.library-ms only in case, so hiding it depends on a
    // comparison that ignores case.
    shared_music.file_name = u"MUSIC.library-ms";
    shared_music.folders.push_back({u"E:\\Shared music", emu::FolderKind::FileSystem});
    profile.public_libraries = {recorded, shared_music};
    emu::UseProfile(profile);

    std::vector<std::u16string> names;
    IdList libraries(LibrariesIdList());
    // Both flags are passed so that a child is listed whether it counts as a folder or not.
    Ref<IEnumIDList> children = Children(static_cast<PCIDLIST_ABSOLUTE>(libraries.p), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    ASSERT_NE(children.get(), nullptr);
    PITEMID_CHILD child = nullptr;
    ULONG fetched = 0;
    // Children are fetched one at a time, and the result other than S_OK at the end of the
    // enumeration stops the loop.
    while (children->Next(1, &child, &fetched) == S_OK) {
        IdList owner(child);
        Ref<IShellItem> item;
        // A child's list is relative to its parent, and an item needs an absolute one. ILCombine
        // allocates a new list and leaves both of its inputs alone, so the result has its own
        // ILFree.
        PIDLIST_ABSOLUTE absolute = ILCombine(static_cast<PCIDLIST_ABSOLUTE>(libraries.p), child);
        ASSERT_EQ(SHCreateItemFromIDList(absolute, IID_IShellItem, item.out()), S_OK);
        ILFree(absolute);
        names.push_back(NameOf(item.get(), SIGDN_PARENTRELATIVEPARSING));
    }
    // Comparing whole vectors checks the order and the number too: RecordedTV is sorted in among
    // the user's libraries and not appended, and Music is there only once.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Documents.library-ms", u"Music.library-ms", u"Pictures.library-ms",
                                                 u"RecordedTV.library-ms", u"Videos.library-ms"}));
    // The location shell:public\Recorded TV resolves to a path below C:\Users\Public.
    EXPECT_EQ(Folders(KnownItem(FOLDERID_RecordedTVLibrary).get(), LFF_STORAGEITEMS),
              std::vector<std::u16string>{u"C:\\Users\\Public\\Recorded TV"});
    // The display name comes from the resource reference in library.name. The file's name would
    // have given RecordedTV, without the space.
    EXPECT_EQ(NameOf(Library(u"RecordedTV.library-ms").get(), SIGDN_NORMALDISPLAY), u"Recorded TV");
    // E:\Shared music is missing from the result: a hidden library is not merged into the one that
    // hides it.
    EXPECT_EQ(Folders(Library(u"Music.library-ms").get(), LFF_STORAGEITEMS),
              (std::vector<std::u16string>{u"C:\\Users\\Anna\\Music", u"C:\\Users\\Public\\Music"}));
}

// A profile directory of its own, with the given profile.txt.
class SettingsFile {
public:
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a literal. The stream is a temporary that is destroyed at the end of its statement, so the
    // text is written out and the file closed before Read can open it.
    explicit SettingsFile(const std::string& text) {
        char pattern[] = "/tmp/profile-XXXXXX";
        directory_ = mkdtemp(pattern);
        std::ofstream(directory_ + "/profile.txt", std::ios::binary) << text;
    }
    // The file goes first, because std::remove deletes a directory only when it is empty.
    ~SettingsFile() {
        std::remove((directory_ + "/profile.txt").c_str());
        std::remove(directory_.c_str());
    }
    bool Read(emu::Profile* profile, std::string* error) const {
        return emu::ReadProfileDirectory(directory_, profile, error);
    }

private:
    std::string directory_;
};

TEST(ProfileSettings, TheSystemAndMovedFoldersOfAMachine) {
    // A # starts a comment only at the beginning of a word. The text after 22631 and after
    // Dokumente is therefore cut, while "C# Projekte" and "Music#1" keep theirs. A path may
    // contain spaces and runs up to the comment or the end of the line.
    SettingsFile file(
        "system 10.0.22631   # Windows 11 23H2\n"
        "moved {FDD39AD0-238F-46AF-ADB4-6C85480369C7} D:\\C# Projekte\\Dokumente # Documents\n"
        "missing C:\\Users\\User\\Music#1\n"
        "language sr-Latn-RS\n");
    emu::Profile profile;
    std::string error;
    ASSERT_TRUE(file.Read(&profile, &error)) << error;
    EXPECT_EQ(profile.system.major, 10u);
    EXPECT_EQ(profile.system.minor, 0u);
    EXPECT_EQ(profile.system.build, 22631u);
    ASSERT_EQ(profile.moved.size(), 1u);
    EXPECT_TRUE(profile.moved[0].id == FOLDERID_Documents);
    EXPECT_EQ(profile.moved[0].path, u"D:\\C# Projekte\\Dokumente") << "a # inside a word is no comment";
    EXPECT_EQ(profile.missing, std::vector<std::u16string>{u"C:\\Users\\User\\Music#1"});
    EXPECT_EQ(profile.language, u"sr-Latn-RS");

    EXPECT_FALSE(profile.reported_version) << "unset: the system's own";

    SettingsFile short_form("system 6.3\n");
    emu::Profile windows81;
    ASSERT_TRUE(short_form.Read(&windows81, &error)) << error;
    // The line gives no build, so 9600 has to be filled in from the version 6.3.
    EXPECT_EQ(windows81.system.build, 9600u) << "the build of that version's last release";

    // A Windows 10 as a program without a manifest sees it, with a folder of 10 moved before the
    // version is given.
    SettingsFile unmanifested(
        "moved {3B193882-D3AD-4EAB-965A-69829D1FB59F} D:\\Gespeichert\n"
        "reported-version 6.2.9200\nsystem 10.0\n");
    emu::Profile windows10;
    // Reading succeeds only if the moved folder is checked against the version the whole file ends
    // up with. The cases in the next test show the same GUID refused on 6.3.
    ASSERT_TRUE(unmanifested.Read(&windows10, &error)) << error;
    EXPECT_EQ(windows10.system.major, 10u);
    EXPECT_EQ(windows10.system.build, 19045u);
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(windows10.reported_version);
    EXPECT_EQ(windows10.reported_version->major, 6u);
    EXPECT_EQ(windows10.reported_version->minor, 2u);
    EXPECT_EQ(windows10.reported_version->build, 9200u);
}

TEST(ProfileSettings, ValuesThatAreNoneAreReportedWithTheirLine) {
    // Each row pairs the text of a profile.txt with a part of the error it must give. A fault in
    // one line is reported with its number, as in "profile.txt:2:", while a fault that shows only
    // once all settings are known, such as a version later than the system's, names just the file.
    // The row that moves Documents twice spells the GUID in both cases, so the comparison must
    // ignore case, and the message quotes the second spelling.
    const std::pair<const char*, const char*> cases[] = {
        {"language de-DE\nlanguage en-US\n", "profile.txt:2: \"language\" is set twice"},
        {"system 10\n", "profile.txt:1: \"10\" is no system version"},
        {"system 10.0.1.2\n", "is no system version"},
        {"system ten\n", "is no system version"},
        {"language d-DE\n", "is no language tag"},
        {"language de_DE\n", "is no language tag"},
        {"language de-\n", "is no language tag"},
        {"language # none\n", "\"language\" needs a value"},
        {"moved Documents D:\\Docs\n", "moved is a known folder's GUID and its path"},
        {"moved {FDD39AD0-238F-46AF-ADB4-6C85480369C7}\n", "moved is a known folder's GUID and its path"},
        {"moved {FDD39AD0-238F-46AF-ADB4-6C85480369C7} D:\\A\nmoved {fdd39ad0-238f-46af-adb4-6c85480369c7} E:\\B\n",
         "profile.txt:2: the known folder {fdd39ad0-238f-46af-adb4-6c85480369c7} is moved twice"},
        {"reported-version 6.2\nreported-version 6.3\n", "profile.txt:2: \"reported-version\" is set twice"},
        {"reported-version 6\n", "profile.txt:1: \"6\" is no system version"},
        // Windows reports its own version or an earlier one, never a later one.
        {"reported-version 10.0\n",
         "profile.txt: reported-version 10.0.19045 is later than the system's own version (6.1.7601)"},
        {"system 10.0.19045\nreported-version 10.0.22631\n", "reported-version 10.0.22631 is later"},
        // A known folder the emulation does not define, or not on this system, cannot be moved.
        {"moved {F42EE2D3-909F-4907-8871-4C22FC0BF756} D:\\Docs\n",
         "profile.txt: moved names the known folder {F42EE2D3-909F-4907-8871-4C22FC0BF756}, which this system (6.1) "
         "does not define"},
        {"system 6.3\nmoved {3B193882-D3AD-4EAB-965A-69829D1FB59F} D:\\Saved\n",
         "the known folder {3B193882-D3AD-4EAB-965A-69829D1FB59F}, which this system (6.3) does not define"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SettingsFile file(c.first);
        emu::Profile profile;
        std::string error;
        // EXPECT and not ASSERT, so that one failing row does not keep the later ones from
        // running.
        EXPECT_FALSE(file.Read(&profile, &error));
        EXPECT_NE(error.find(c.second), std::string::npos) << error;
    }
}

// "system MAJOR.MINOR" stands for that version's last release, which GetVersionExW then reports.
TEST(ShortSystemVersion, TheBuildOfThatVersionsLastRelease) {
    // The last row gives its build in full and must keep 7600, where the short "6.1" becomes 7601.
    const std::pair<const char*, unsigned> cases[] = {{"6.1", 7601}, {"6.2", 9200}, {"6.3", 9600}, {"10.0", 19045}, {"6.1.7600", 7600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SettingsFile file(std::string("system ") + c.first + "\n");
        emu::Profile profile;
        std::string error;
        ASSERT_TRUE(file.Read(&profile, &error)) << error;
        EXPECT_EQ(profile.system.build, c.second);
        emu::UseProfile(profile);
        OSVERSIONINFOW info = {};
        // GetVersionExW reads the size to learn which structure it was given, so it must be set
        // before the call.
        info.dwOSVersionInfoSize = sizeof info;
        ASSERT_TRUE(GetVersionExW(&info));
        // No reported-version is set, so the program is told the system's own build.
        EXPECT_EQ(info.dwBuildNumber, c.second);
    }
    // This is a plain TEST without the ShellTest fixture, so it puts the default profile back
    // itself. Otherwise the last version installed in the loop would stay for whatever runs next
    // in this process.
    emu::UseProfile(emu::DefaultProfile());
}

}  // namespace
