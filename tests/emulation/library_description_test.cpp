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
         "the root element <libraryDescription> is in no namespace, not in http://schemas.microsoft.com/windows/2009/library"},
        {"<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2008/library\"/>", false, 0,
         "the root element <libraryDescription> is in the namespace http://schemas.microsoft.com/windows/2008/library, "
         "not in http://schemas.microsoft.com/windows/2009/library"},
        {"<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">\n", false, 0,
         "line 2: "},  // unclosed
        {"<searchConnectorDescription xmlns=\"http://schemas.microsoft.com/windows/2009/search\"/>", false, 0,
         "the root element is <searchConnectorDescription>, not <libraryDescription>"},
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

const char kOpen[] = "<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">";
const char kClose[] = "</libraryDescription>";

// One library whose locations are the given <url> texts, written as they stand.
std::string WithUrls(const std::vector<std::string>& urls) {
    std::string xml = std::string(kOpen) + "<searchConnectorDescriptionList>";
    for (const std::string& url : urls)
        xml += "<searchConnectorDescription><simpleLocation><url>" + url + "</url></simpleLocation>"
               "</searchConnectorDescription>";
    return xml + "</searchConnectorDescriptionList>" + kClose;
}

// A document type definition of any kind is refused before any of it is read: one entity
// referenced thousands of times (once minutes and gigabytes, or std::length_error) is refused as
// at once as one that names a file or a server.
TEST(LibraryDescription, ADocumentTypeDefinitionIsALoadFailure) {
    std::string laughs = "<!DOCTYPE libraryDescription [<!ENTITY a \"" + std::string(64, 'A') +
                         "\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n";
    std::string references;
    for (int i = 0; i < 16000; ++i) references += "&b;";  // 48 KB of references, 16 MB expanded
    struct Case {
        const char* what;
        std::string xml;
        const char* line;
    } cases[] = {
        {"one entity referenced thousands of times", laughs + WithUrls({"C:\\" + references}), "line 1: "},
        {"an external one", "<?xml version=\"1.0\"?>\n<!DOCTYPE libraryDescription SYSTEM \"file:///etc/passwd\">" +
                                WithUrls({"C:\\A"}), "line 2: "},
        {"a public one on a server",
         "<!DOCTYPE libraryDescription PUBLIC \"-//X//EN\" \"http://192.0.2.1/x.dtd\">" + WithUrls({"C:\\A"}), "line 1: "},
        {"an empty one", "<!DOCTYPE libraryDescription>" + WithUrls({"C:\\A"}), "line 1: "},
        {"a parameter entity", "<!DOCTYPE l [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]>" + WithUrls({"C:\\A"}),
         "line 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const emu::Library library = emu::ReadLibraryDescription(u"X.library-ms", c.xml);
        EXPECT_FALSE(library.valid);
        EXPECT_TRUE(library.folders.empty());
        EXPECT_EQ(library.problem, std::string(c.line) + "a document type definition (<!DOCTYPE>), which a library file may not have");
    }
}

// Without a document type definition no entity but XML's own five and character references exists:
// any other reference is the parser's error, not an empty text.
TEST(LibraryDescription, OnlyXmlsOwnReferencesAreRead) {
    const emu::Library own = emu::ReadLibraryDescription(u"X.library-ms", WithUrls({"D:\\R&amp;D&#x20;&#228;&lt;"}));
    ASSERT_TRUE(own.valid) << own.problem;
    ASSERT_EQ(own.folders.size(), 1u);
    EXPECT_EQ(own.folders[0].location, u"D:\\R&D \u00E4<");
    const emu::Library undeclared = emu::ReadLibraryDescription(u"X.library-ms", WithUrls({"D:\\&e;"}));
    EXPECT_FALSE(undeclared.valid);
    EXPECT_NE(undeclared.problem.find("line 1: Entity 'e' not defined"), std::string::npos) << undeclared.problem;
}

// The reader's bounds: the file's size, the depth of its elements and the length of a text; at the
// bound a file is read, past it refused with the reason.
TEST(LibraryDescription, TheReadersBoundsHold) {
    const std::string longest(emu::kMostLocationUnits - 3, 'x');
    std::string deep = kOpen, deeper = kOpen;
    for (int i = 0; i < 256; ++i) deep += "<a>";
    for (int i = 0; i < 256; ++i) deep += "</a>";
    for (int i = 0; i < 257; ++i) deeper += "<a>";
    for (int i = 0; i < 257; ++i) deeper += "</a>";
    std::string padding(emu::kMostLibraryFileBytes - WithUrls({"C:\\A"}).size() - 7, ' ');
    struct Case {
        const char* what;
        std::string xml;
        const char* problem;  // empty: read
    } cases[] = {
        {"a location of the longest path", WithUrls({"C:\\" + longest}), ""},
        {"a location one longer", WithUrls({"C:\\x" + longest}),
         "line 1: the <url> text is 32768 characters long, more than the 32767 of the longest path"},
        {"a name one longer", std::string(kOpen) + "<name>" + longest + "abcd</name>" + kClose,
         "line 1: the <name> text is 32768 characters long"},
        {"256 levels below the root", deep + kClose, ""},
        {"257 levels below the root", deeper + kClose, "line 1: Excessive depth in document: 256"},
        {"a file of the largest size", WithUrls({"C:\\A"}) + "<!--" + padding + "-->", ""},
        {"a file one byte larger", WithUrls({"C:\\A"}) + "<!--" + padding + " -->",
         "the file is larger than 1048576 bytes, which no library file is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const emu::Library library = emu::ReadLibraryDescription(u"X.library-ms", c.xml);
        EXPECT_EQ(library.valid, *c.problem == '\0');
        EXPECT_NE(library.problem.find(c.problem), std::string::npos) << library.problem;
        // A file past the size bound was read only in part: none of its bytes are kept.
        EXPECT_EQ(library.file_content.empty(), std::string(c.problem).find("larger") != std::string::npos);
    }
}

// Text that is no UTF-8 is no XML document (the parser's own check), whatever character it would
// have been read as; a file in UTF-16 with its mark, as XML allows, is read.
TEST(LibraryDescription, BytesThatAreNoUtf8AreALoadFailure) {
    for (const char* bytes : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        SCOPED_TRACE(bytes);
        const emu::Library library = emu::ReadLibraryDescription(u"X.library-ms", WithUrls({std::string("C:\\a") + bytes + "b"}));
        EXPECT_FALSE(library.valid);
        EXPECT_NE(library.problem.find("line 1: "), std::string::npos) << library.problem;
        EXPECT_EQ(library.problem.find('\n'), std::string::npos) << "one line: " << library.problem;
    }
    // The document in UTF-16LE, its one non-ASCII character (written @ here) an A with diaeresis.
    const std::string ascii = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + WithUrls({"C:\\@"});
    std::string utf16 = "\xFF\xFE";
    for (char c : ascii) {
        const char16_t unit = c == '@' ? u'\u00C4' : static_cast<char16_t>(c);
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    const emu::Library library = emu::ReadLibraryDescription(u"X.library-ms", utf16);
    ASSERT_TRUE(library.valid) << library.problem;
    ASSERT_EQ(library.folders.size(), 1u);
    EXPECT_EQ(library.folders[0].location, u"C:\\\u00C4");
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
