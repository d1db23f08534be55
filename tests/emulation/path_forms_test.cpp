// Library locations in the forms Windows gives them: file urls as paths, paths in the shell's form,
// and where the library files themselves live.
#include "shell_fixture.h"

namespace {

class PathFormsTest : public ShellTest {};

// A library file Forms.library-ms with the one location `url`.
emu::Library OneLocation(const char* url) {
    return emu::ReadLibraryDescription(
        u"Forms.library-ms",
        std::string("<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">"
                    "<searchConnectorDescriptionList><searchConnectorDescription><simpleLocation><url>") +
            url +
            "</url></simpleLocation></searchConnectorDescription></searchConnectorDescriptionList>"
            "</libraryDescription>");
}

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
        {"file:///C:/A%41", u"C:\\AA"},                                    // an escape at the very end
        {"file://LOCALHOST/C:/x", u"C:\\x"},                               // this machine in any case
        // shell: urls through the known folders' canonical names, in any letter case.
        {"shell:personal", u"C:\\Users\\User\\Documents"},
        {"shell:PUBLIC\\Recorded TV", u"C:\\Users\\Public\\Recorded TV"},
        {"shell:My Music/Live", u"C:\\Users\\User\\Music\\Live"},
        {"shell:Common Documents", u"C:\\Users\\Public\\Documents"},
        // Web locations through the WebDAV redirector.
        {"http://nas/fotos", u"\\\\nas\\DavWWWRoot\\fotos"},
        {"http://nas:8080/a%20b/", u"\\\\nas@8080\\DavWWWRoot\\a b"},
        {"http://nas:80/x", u"\\\\nas\\DavWWWRoot\\x"},
        {"https://host/dav", u"\\\\host@SSL\\DavWWWRoot\\dav"},
        {"HTTPS://host:8443/", u"\\\\host@SSL@8443\\DavWWWRoot"},
        {"https://host:443/x", u"\\\\host@SSL\\DavWWWRoot\\x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        emu::Profile profile;
        profile.libraries.push_back(OneLocation(c.url));
        emu::UseProfile(profile);
        HRESULT folders = E_FAIL;
        EXPECT_EQ(Folders(Library(u"Forms.library-ms").get(), LFF_STORAGEITEMS, &folders), (std::vector<std::u16string>{c.path}));
        EXPECT_EQ(folders, S_OK);
    }
}

// Locations that are no storage the shell can give: shell folders of their own (left out of the
// storage items, given with every item), and texts that name nothing (left out: not every location).
TEST_F(PathFormsTest, LocationsThatAreNoStorage) {
    struct Case {
        const char* url;
        const char* system;  // "6.1" or "10.0"
        std::vector<std::u16string> every_item;
        HRESULT folders;
    } cases[] = {
        {"shell:::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", "6.1", {u"Computer"}, S_OK},
        {"shell:::{20d04fe0-3aea-1069-a2d8-08002b30309d}", "10.0", {u"This PC"}, S_OK},
        {"shell:::{F02C1A0D-BE21-4350-88B0-7367FC96EF3C}", "10.0", {u"Network"}, S_OK},
        {"shell:::{6B3C1F0E-52D4-4A8E-9F17-3C0D8E217A55}", "10.0", {}, S_FALSE},  // a class of no folder
        {"shell:NoSuchFolder", "10.0", {}, S_FALSE},
        {"shell:Camera Roll", "6.1", {}, S_FALSE},  // a folder that came with Windows 8.1
        {"search-ms:query=notes", "10.0", {}, S_FALSE},
        {"http:///nohost", "10.0", {}, S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        emu::Profile profile;
        profile.system = std::string(c.system) == "10.0" ? emu::SystemVersion{10, 0, 19045} : emu::SystemVersion{};
        profile.libraries.push_back(OneLocation(c.url));
        emu::UseProfile(profile);
        HRESULT storage = E_FAIL, all = E_FAIL;
        EXPECT_EQ(Folders(Library(u"Forms.library-ms").get(), LFF_STORAGEITEMS, &storage), std::vector<std::u16string>{});
        EXPECT_EQ(storage, c.folders);
        EXPECT_EQ(Folders(Library(u"Forms.library-ms").get(), LFF_ALLITEMS, &all), c.every_item);
        EXPECT_EQ(all, c.folders);
    }
}

TEST_F(PathFormsTest, LibraryFilesLiveInTheRoamingLibrariesFolder) {
    EXPECT_EQ(NameOf(KnownItem(FOLDERID_Libraries).get(), SIGDN_FILESYSPATH),
              u"C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Libraries");
}

}  // namespace
