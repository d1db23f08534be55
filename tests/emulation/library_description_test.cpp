// Libraries read from .library-ms files: the fixture directory and single descriptions.
#include "shell_fixture.h"

#include <vector>

namespace {

// Joined by the compiler from two adjacent literals, so the build has to define PROFILES_DIR as a
// quoted string.
const char kLibraries[] = PROFILES_DIR "/library_files";

TEST(LibraryDescription, DirectoryGivesOneLibraryPerFileWithItsLocations) {
    emu::Profile profile;
    ASSERT_TRUE(emu::ReadLibraryDirectory(kLibraries, &profile));
    // Has to be an ASSERT_: the lines below index the list, and a shorter one would be read past
    // its end.
    ASSERT_EQ(profile.libraries.size(), 3u) << "notes.txt is no library";
    // The libraries come in the order of their file names: Broken, Documents, Projects. A file
    // that cannot be read as a library keeps its place with `valid` false and an empty name, so a
    // new fixture file can shift these indexes.
    const emu::Library& broken = profile.libraries[0];
    const emu::Library& documents = profile.libraries[1];
    const emu::Library& projects = profile.libraries[2];
    EXPECT_EQ(broken.file_name, u"Broken.library-ms");
    EXPECT_FALSE(broken.valid);
    EXPECT_EQ(documents.file_name, u"Documents.library-ms");
    EXPECT_TRUE(documents.valid);
    EXPECT_EQ(documents.name, u"@shell32.dll,-34575") << "a resource reference, kept as written";
    EXPECT_EQ(projects.name, u"Projects");
    EXPECT_EQ(broken.name, u"");
    ASSERT_EQ(documents.folders.size(), 2u);
    // Known folders stay as written while the file is read. They become paths only in an installed
    // namespace, as InstalledDirectoryIsTheLibrariesFolder shows for these same two.
    EXPECT_EQ(documents.folders[0].location, u"knownfolder:{FDD39AD0-238F-46AF-ADB4-6C85480369C7}");
    EXPECT_EQ(documents.folders[1].location, u"knownfolder:{ED4824AF-DCE4-45A8-81E2-FC7965083634}");
    ASSERT_EQ(projects.folders.size(), 4u);
    EXPECT_EQ(projects.folders[0].location, u"D:\\Work\\Projects");
    EXPECT_EQ(projects.folders[0].kind, emu::FolderKind::FileSystem);
    EXPECT_EQ(projects.folders[1].location, u"\\\\fileserver\\projects\\shared") << "white space trimmed";
    EXPECT_EQ(projects.folders[1].kind, emu::FolderKind::FileSystem);
    EXPECT_EQ(projects.folders[3].location, u"Camera Roll on Phone");
    // A location that is no file system path is kept, and marked by its kind.
    EXPECT_EQ(projects.folders[3].kind, emu::FolderKind::Storage);
}

TEST(LibraryDescription, MissingDirectoryIsReported) {
    emu::Profile profile;
    // The failure must leave the profile as it was, so the list is checked too.
    EXPECT_FALSE(emu::ReadLibraryDirectory(PROFILES_DIR "/no-such-directory", &profile));
    EXPECT_TRUE(profile.libraries.empty());
}

TEST(LibraryDescription, OnlyALibraryDescriptionIsValid) {
    struct Case {
        const char* xml;
        bool valid;
        std::size_t folders;
        const char* problem;  // what the reason for an invalid one says
    } cases[] = {
        {"", false, 0, "the file is empty"},
        {"not xml at all", false, 0, "line 1: Start tag expected"},
        {"<libraryDescription><searchConnectorDescriptionList/></libraryDescription>", false, 0,
         "the root element is <libraryDescription> (of no library namespace or another)"},  // no namespace
        {"<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">\n", false, 0,
         "line 2: "},  // unclosed
        {"<searchConnectorDescription xmlns=\"http://schemas.microsoft.com/windows/2009/search\"/>", false, 0,
         "the root element is <searchConnectorDescription>"},
        {"<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\"/>", true, 0, ""},
        {"<l:libraryDescription xmlns:l=\"http://schemas.microsoft.com/windows/2009/library\"><l:searchConnector"
         "DescriptionList><l:searchConnectorDescription><l:simpleLocation><l:url>C:\\A</l:url></l:simpleLocation>"
         "</l:searchConnectorDescription></l:searchConnectorDescriptionList></l:libraryDescription>",
         true, 1, ""},
    };
    for (const Case& c : cases) {
        emu::Library library = emu::ReadLibraryDescription(u"X.library-ms", c.xml);
        EXPECT_EQ(library.valid, c.valid) << c.xml;
        EXPECT_EQ(library.folders.size(), c.folders) << c.xml;
        // A valid description must leave the problem text empty. For an invalid one only a part of
        // the text is compared, so the rest of the message, such as the XML parser's own words,
        // may change.
        if (c.valid) EXPECT_EQ(library.problem, "") << c.xml;
        else EXPECT_NE(library.problem.find(c.problem), std::string::npos) << library.problem;
    }
}

// The <name> element's text without the white space around it, also when it is written over several
// lines; the white space inside stays.
TEST(LibraryDescription, TheNameIsTrimmedOfTheWhiteSpaceAroundIt) {
    const emu::Library library = emu::ReadLibraryDescription(
        u"Reisen.library-ms",
        "<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\"><name>\r\n"
        "      Reisen  2026\r\n\t  </name></libraryDescription>");
    EXPECT_EQ(library.name, u"Reisen  2026");
}

// The tests above only parse text and files; this one goes through the shell calls and so needs
// the shell fixture.
class LibraryDirectoryTest : public ShellTest {};

TEST_F(LibraryDirectoryTest, InstalledDirectoryIsTheLibrariesFolder) {
    // The directory's files become the whole Libraries folder and nothing is added from the
    // default profile, which is why the Music library is missing at the end.
    ASSERT_TRUE(emu::UseProfileDirectory(kLibraries));
    Ref<IShellItem> documents = Library(u"Documents.library-ms");
    Ref<IShellLibrary> library;
    ASSERT_EQ(SHLoadLibraryFromItem(documents.get(), STGM_READ, IID_IShellLibrary, library.out()), S_OK);
    Ref<IShellItemArray> folders;
    ASSERT_EQ(library->GetFolders(LFF_FORCEFILESYSTEM, IID_IShellItemArray, folders.out()), S_OK);
    DWORD count = 0;
    ASSERT_EQ(folders->GetCount(&count), S_OK);
    std::vector<std::u16string> paths;
    for (DWORD i = 0; i < count; ++i) {
        Ref<IShellItem> folder;
        ASSERT_EQ(folders->GetItemAt(i, folder.put()), S_OK);
        // The file holds only known folder IDs; the paths checked below come from resolving them,
        // first the user's Documents and then the public one.
        paths.push_back(NameOf(folder.get(), SIGDN_FILESYSPATH));
    }
    EXPECT_EQ(paths, (std::vector<std::u16string>{u"C:\\Users\\User\\Documents", u"C:\\Users\\Public\\Documents"}));

    // Written in lower case although the file is Projects.library-ms: the lookup ignores letter
    // case.
    Ref<IShellItem> projects = Library(u"projects.library-ms");
    Ref<IShellLibrary> projects_library;
    ASSERT_EQ(SHLoadLibraryFromItem(projects.get(), STGM_READ, IID_IShellLibrary, projects_library.out()), S_OK);
    Ref<IShellItemArray> all;
    // The file has four locations and three come back. S_FALSE is a success code that says the
    // array is incomplete, so a caller that tests only SUCCEEDED would not notice the gap.
    // LFF_ALLITEMS also lets in the location that is no file system folder.
    ASSERT_EQ(projects_library->GetFolders(LFF_ALLITEMS, IID_IShellItemArray, all.out()), S_FALSE)
        << "not every location was returned";
    ASSERT_EQ(all->GetCount(&count), S_OK);
    EXPECT_EQ(count, 3u) << "the unknown known folder is left out";

    Ref<IShellItem> broken = Library(u"Broken.library-ms");
    Ref<IShellLibrary> none;
    // The description that could not be read is refused when the library is loaded; the exact
    // error code is left open.
    EXPECT_TRUE(FAILED(SHLoadLibraryFromItem(broken.get(), STGM_READ, IID_IShellLibrary, none.out())));
    Ref<IShellItem> missing;
    EXPECT_EQ(SHGetKnownFolderItem(FOLDERID_MusicLibrary, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, missing.out()),
              HRESULT_FILE_NOT_FOUND)
        << "no Music library in this directory";
}

}  // namespace
