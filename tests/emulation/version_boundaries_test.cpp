// What a system's version decides and no other test held: the known folders of Windows 8.1 on as
// shell: locations name them, the Computer folder's name and the editing names below it, the
// shell:::{CLSID} form.
#include "shell_fixture.h"

namespace {

class VersionBoundariesTest : public ShellTest {
protected:
    // One library of these locations on a machine of that version, as the editing names of its folders
    // (LFF_ALLITEMS), with GetFolders' answer.
    static std::vector<std::u16string> FoldersOn(unsigned major, unsigned minor, const std::vector<emu::LibraryFolder>& folders,
                                                 HRESULT* listed) {
        emu::Profile profile = emu::DefaultProfile();
        profile.user = u"Anna";
        profile.system = emu::SystemVersion{major, minor, 0};
        profile.libraries.push_back(emu::Library{u"Pins.library-ms", folders});
        emu::UseProfile(profile);
        return Folders(Library(u"Pins.library-ms").get(), LFF_ALLITEMS, listed);
    }
};

const char16_t kComputer[] = u"shell:::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

// Each canonical name of a known folder that came with Windows 8.1 or 10 reads as a shell: location
// from then on; before, the name is no folder's and the location is left out.
TEST_F(VersionBoundariesTest, TheCanonicalNamesOfNewerKnownFoldersInShellLocations) {
    struct Case {
        const char16_t* location;
        const char16_t* path;
        unsigned major, minor;  // the first version that has the folder
        unsigned before_major, before_minor;  // the one before it
    } cases[] = {
        {u"shell:Camera Roll", u"C:\\Users\\Anna\\Pictures\\Camera Roll", 6, 3, 6, 2},
        {u"shell:SavedPictures\\2026", u"C:\\Users\\Anna\\Pictures\\Saved Pictures\\2026", 10, 0, 6, 3},
        {u"shell:OneDrive", u"C:\\Users\\Anna\\OneDrive", 6, 3, 6, 2},
        {u"shell:onedrivedocuments\\Work", u"C:\\Users\\Anna\\OneDrive\\Documents\\Work", 6, 3, 6, 2},
        {u"shell:OneDrivePictures", u"C:\\Users\\Anna\\OneDrive\\Pictures", 6, 3, 6, 2},
        {u"shell:OneDriveCameraRoll", u"C:\\Users\\Anna\\OneDrive\\Pictures\\Camera Roll", 6, 3, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.location));
        HRESULT listed = E_FAIL;
        EXPECT_EQ(FoldersOn(10, 0, {{c.location}}, &listed), std::vector<std::u16string>{c.path});
        EXPECT_EQ(listed, S_OK);
        EXPECT_EQ(FoldersOn(c.major, c.minor, {{c.location}}, &listed), std::vector<std::u16string>{c.path});
        EXPECT_TRUE(FoldersOn(c.before_major, c.before_minor, {{c.location}}, &listed).empty());
        EXPECT_EQ(listed, S_FALSE) << "a name that the version before has no folder for";
    }
}

// The Computer folder is "This PC" from Windows 8.1 on, itself and in the editing name of a storage
// location that has no path (a device's), which lies in it.
TEST_F(VersionBoundariesTest, ThisPcFromWindows81On) {
    const std::vector<emu::LibraryFolder> folders = {{u"Phone", emu::FolderKind::Storage}, {kComputer}};
    struct Case {
        unsigned major, minor;
        const char16_t* language;
        std::vector<std::u16string> names;
        bool only_not = false;  // the names are the ones it must not give (a name no source attests)
    } cases[] = {
        {6, 1, u"en-US", {u"Computer\\Phone", u"Computer"}},
        {6, 2, u"en-US", {u"Computer\\Phone", u"Computer"}},
        {6, 3, u"en-US", {u"This PC\\Phone", u"This PC"}},
        {10, 0, u"en-US", {u"This PC\\Phone", u"This PC"}},
        {10, 0, u"de-DE", {u"Computer\\Phone", u"Computer"}, true},
        {6, 2, u"de-DE", {u"Computer\\Phone", u"Computer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " " + Narrow(c.language));
        emu::Profile profile = emu::DefaultProfile();
        profile.system = emu::SystemVersion{c.major, c.minor, 0};
        profile.language = c.language;
        profile.libraries.push_back(emu::Library{u"Pins.library-ms", folders});
        emu::UseProfile(profile);
        if (c.only_not) EXPECT_NE(Folders(Library(u"Pins.library-ms").get(), LFF_ALLITEMS), c.names);
        else EXPECT_EQ(Folders(Library(u"Pins.library-ms").get(), LFF_ALLITEMS), c.names);
    }
}

// shell:::{CLSID} names the class's folder, which has no path: nothing lies below it, and a rest after
// it names no folder.
TEST_F(VersionBoundariesTest, AShellFolderOfAClassHasNothingBelowIt) {
    HRESULT listed = E_FAIL;
    EXPECT_EQ(FoldersOn(10, 0, {{kComputer}}, &listed), std::vector<std::u16string>{u"This PC"});
    EXPECT_EQ(listed, S_OK);
    for (const std::u16string rest : {u"\\C:", u"\\Phone"}) {
        SCOPED_TRACE(Narrow(rest));
        EXPECT_EQ(FoldersOn(10, 0, {{kComputer + rest}, {u"D:\\Data"}}, &listed), std::vector<std::u16string>{u"D:\\Data"});
        EXPECT_EQ(listed, S_FALSE);
    }
}

}  // namespace
