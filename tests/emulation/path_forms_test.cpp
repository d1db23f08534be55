// Library locations in the forms Windows gives them: file urls as paths, paths in the shell's form,
// and where the library files themselves live.
#include "shell_fixture.h"

#include "location_forms.h"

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
        {"http://nas:08080/x", u"\\\\nas@8080\\DavWWWRoot\\x"},  // the port's number, as written back
        {"http://nas:65535/x", u"\\\\nas@65535\\DavWWWRoot\\x"},
        {"http://[::1]/x", u"\\\\--1.ipv6-literal.net\\DavWWWRoot\\x"},
        {"https://[2001:DB8::7:1]:8443/d", u"\\\\2001-DB8--7-1.ipv6-literal.net@SSL@8443\\DavWWWRoot\\d"},
        {"http://[fe80::1%254]:80/x", u"\\\\fe80--1s4.ipv6-literal.net\\DavWWWRoot\\x"},
        // Escapes whose bytes are no UTF-8 stay as written: an overlong U+0000 never cuts a path.
        {"file:///C:/a%C0%80b", u"C:\\a%C0%80b"},
        {"http://nas/%ED%A0%80%41", u"\\\\nas\\DavWWWRoot\\%ED%A0%80%41"},
        {"file:///C:/a%00b", u"C:\\a%00b"},  // nor does U+0000 itself
        {"http://nas/x%00", u"\\\\nas\\DavWWWRoot\\x%00"},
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
        {"http://host:99999999999/x", "10.0", {}, S_FALSE},
        {"http://host:80:81/x", "10.0", {}, S_FALSE},
        {"http://[::1/x", "10.0", {}, S_FALSE},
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

// Web urls that name no server the WebDAV redirector reaches: no path at all, rather than one no
// Windows gives.
TEST(WebUrls, AnAuthorityTheRedirectorCannotReadGivesNoPath) {
    for (const char16_t* url : {u"http://host:99999999999/x", u"http://host:65536/x", u"http://host:0/x",
                                u"http://host:/x", u"http://host:80:81/x", u"http://host:8o/x", u"https://host:-1/x",
                                u"http://user:secret@host/x", u"http://@host/x", u"http://ho[st/x", u"http://:80/x",
                                u"http://[::1/x", u"http://[::1]x/y", u"http://[::1]:99999/x", u"http://[]/x",
                                u"http://[1:2:3:4:5:6:7:8:9]/x", u"http://[1:2:3:4:5:6:7]/x", u"http://[1::2::3]/x",
                                u"http://[12345::1]/x", u"http://[::g]/x", u"http://[::ffff:192.0.2.1]/x",
                                u"http://[fe80::1%25]/x", u"http://[fe80::1%25eth0]/x", u"http://[fe80::1%4]/x"}) {
        std::u16string path = u"untouched";
        EXPECT_FALSE(emu::detail::PathOfWebUrl(url, &path)) << std::string(url, url + std::char_traits<char16_t>::length(url));
        EXPECT_EQ(path, u"untouched");
    }
    std::u16string path;
    EXPECT_TRUE(emu::detail::PathOfWebUrl(u"http://[1:2:3:4:5:6:7:8]:1/", &path));
    EXPECT_EQ(path, u"\\\\1-2-3-4-5-6-7-8.ipv6-literal.net@1\\DavWWWRoot");
}

TEST_F(PathFormsTest, LibraryFilesLiveInTheRoamingLibrariesFolder) {
    EXPECT_EQ(NameOf(KnownItem(FOLDERID_Libraries).get(), SIGDN_FILESYSPATH),
              u"C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Libraries");
}

}  // namespace
