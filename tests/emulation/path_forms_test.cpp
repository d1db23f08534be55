// Library locations in the forms Windows gives them: file urls as paths, paths in the shell's form,
// and where the library files themselves live.
#include "shell_fixture.h"

namespace {

class PathFormsTest : public ShellTest {};

TEST_F(PathFormsTest, LocationsBecomeThePathsTheShellGives) {
    struct Case {
        const char* url;
        const char16_t* path;
    } cases[] = {
        {"file:///C:/x", u"C:\\x"},
        {"file://localhost/C:/Users/Public/Music", u"C:\\Users\\Public\\Music"},
        {"file://server/share/x", u"\\\\server\\share\\x"},
        {"file:///D:/My%20Files/%C3%84rger%2", u"D:\\My Files\\\u00C4rger%2"},  // UTF-8 escapes; a broken one stays
        {"FILE:///e:/Old/", u"E:\\Old"},
        {"D:\\Projects\\Team\\", u"D:\\Projects\\Team"},
        {"d:/work//notes/./a/../b", u"D:\\work\\notes\\b"},
        {"\\\\server\\share\\dir\\..\\..\\..", u"\\\\server\\share"},  // ".." never climbs above a share
        {"F:\\", u"F:\\"},
        {"c:\\users\\user\\documents", u"C:\\Users\\User\\Documents"},  // the known folder, spelt as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string xml = std::string(
                                    "<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">"
                                    "<searchConnectorDescriptionList><searchConnectorDescription><simpleLocation><url>") +
                                c.url +
                                "</url></simpleLocation></searchConnectorDescription>"
                                "</searchConnectorDescriptionList></libraryDescription>";
        emu::Profile profile;
        profile.libraries.push_back(emu::ReadLibraryDescription(u"Forms.library-ms", xml));
        emu::UseProfile(profile);
        HRESULT folders = E_FAIL;
        EXPECT_EQ(Folders(Library(u"Forms.library-ms").get(), LFF_STORAGEITEMS, &folders), (std::vector<std::u16string>{c.path}));
        EXPECT_EQ(folders, S_OK);
    }
}

TEST_F(PathFormsTest, LibraryFilesLiveInTheRoamingLibrariesFolder) {
    EXPECT_EQ(NameOf(KnownItem(FOLDERID_Libraries).get(), SIGDN_FILESYSPATH),
              u"C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Libraries");
}

}  // namespace
