// Folders that do not exist and shares that cannot be reached: the known-folder check, and what a
// library gives for its locations there.
#include "shell_fixture.h"

namespace {

class ExistenceTest : public ShellTest {};

// Win32 error 3 as an HRESULT, 0x80070003. The library tests below do not see it: there an
// unreachable location is left out and the result is S_FALSE.
const HRESULT HRESULT_PATH_NOT_FOUND = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);

// The known folder's IDList and its item both give the expected result, and an output only on success.
void ExpectKnownFolder(REFKNOWNFOLDERID id, DWORD flags, HRESULT expected) {
    // Starts as a non-null value, so the check below tells an output set to null on failure from
    // one that was never written.
    PIDLIST_ABSOLUTE list = reinterpret_cast<PIDLIST_ABSOLUTE>(1);
    EXPECT_EQ(SHGetKnownFolderIDList(id, flags, nullptr, &list), expected);
    IdList owner(list);
    EXPECT_EQ(list != nullptr, SUCCEEDED(expected));
    Ref<IShellItem> item;
    // Both calls take the same flags, but this one declares them as an enumeration and the other
    // as a DWORD, hence the cast.
    EXPECT_EQ(SHGetKnownFolderItem(id, static_cast<KNOWN_FOLDER_FLAG>(flags), nullptr, IID_IShellItem, item.out()),
              expected);
    EXPECT_EQ(item.get() != nullptr, SUCCEEDED(expected));
}

TEST_F(ExistenceTest, AKnownFolderThatCannotBeReachedFailsUnlessTheCheckIsSkipped) {
    emu::Profile profile = emu::DefaultProfile();
    // An entry covers the folder itself and all below it. Public Pictures is not named here, yet
    // counts as missing because C:\Users\Public is.
    profile.missing = {u"c:\\users\\user\\MUSIC\\", u"C:\\Users\\Public"};  // any letter case, any form
    emu::UseProfile(profile);
    struct Case {
        const KNOWNFOLDERID* id;
        DWORD flags;
        HRESULT expected;
        const char* what;
    } cases[] = {
        {&FOLDERID_Music, 0, HRESULT_PATH_NOT_FOUND, "Music, missing"},
        {&FOLDERID_Music, KF_FLAG_DONT_VERIFY, S_OK, "Music, not verified"},
        {&FOLDERID_PublicPictures, 0, HRESULT_PATH_NOT_FOUND, "Public Pictures, below a missing folder"},
        {&FOLDERID_PublicPictures, KF_FLAG_NO_ALIAS, HRESULT_PATH_NOT_FOUND, "Public Pictures, no alias"},
        {&FOLDERID_Pictures, 0, S_OK, "Pictures, present"},
        {&FOLDERID_UsersLibraries, 0, S_OK, "Libraries, virtual: nothing to be missing"},
    };
    for (const Case& c : cases) {
        // The checks are inside ExpectKnownFolder, so their own line is the same for each row; the
        // trace adds which row failed.
        SCOPED_TRACE(c.what);
        ExpectKnownFolder(*c.id, c.flags, c.expected);
    }
}

TEST_F(ExistenceTest, TheDesktopBelowAMissingHomeFolderIsMissingToo) {
    emu::Profile profile = emu::DefaultProfile();
    // Only the home folder is listed. The Desktop fails because it lies below it, and with
    // KF_FLAG_DONT_VERIFY the same folder is given without a look at the disk.
    profile.missing = {u"C:\\Users\\User"};
    emu::UseProfile(profile);
    ExpectKnownFolder(FOLDERID_Desktop, 0, HRESULT_PATH_NOT_FOUND);
    ExpectKnownFolder(FOLDERID_Desktop, KF_FLAG_DONT_VERIFY, S_OK);
}

TEST_F(ExistenceTest, CreatingAFolderSucceedsOnlyWhereOneCouldBeMade) {
    emu::Profile profile = emu::DefaultProfile();
    profile.home = u"\\\\nas\\users\\User";
    profile.offline = {u"\\\\nas\\users"};
    profile.missing = {u"C:\\Users\\Public\\Music"};
    emu::UseProfile(profile);
    // The second row shows that KF_FLAG_CREATE outweighs KF_FLAG_DONT_VERIFY: a folder that has to
    // be created needs its share, even when the check is off. The third row, without the create
    // flag, succeeds on the same share.
    struct Case {
        const KNOWNFOLDERID* id;
        DWORD flags;
        HRESULT expected;
        const char* what;
    } cases[] = {
        {&FOLDERID_Documents, KF_FLAG_CREATE, HRESULT_PATH_NOT_FOUND, "created on an offline share"},
        {&FOLDERID_Documents, static_cast<DWORD>(KF_FLAG_CREATE | KF_FLAG_DONT_VERIFY), HRESULT_PATH_NOT_FOUND,
         "created on an offline share, not verified"},
        {&FOLDERID_Documents, KF_FLAG_DONT_VERIFY, S_OK, "on an offline share, not verified"},
        {&FOLDERID_PublicMusic, KF_FLAG_CREATE, S_OK, "missing on a drive, created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectKnownFolder(*c.id, c.flags, c.expected);
    }
}

TEST_F(ExistenceTest, ALibraryGivesTheLocationsThatCanBeReachedInOrderAndSaysSomeAreMissing) {
    // A plain Profile starts with no libraries, so the two added below are all there are.
    emu::Profile profile;
    profile.missing = {u"C:\\Users\\User\\Music", u"E:\\Old", u"F:\\"};  // F:\ a whole drive
    profile.offline = {u"\\\\fileserver\\team"};
    emu::Library team;
    team.file_name = u"Team.library-ms";
    for (const char16_t* location :
         {u"knownfolder:{4BD8D571-6D19-48D3-BE97-422220080E43}",  // the user's Music, missing
          u"\\\\fileserver\\team\\Shared", u"D:\\Projects\\Team", u"\\\\FILESERVER\\Team", u"E:\\Old\\2025",
          u"\\\\fileserver\\teamwork\\x", u"E:\\Older", u"F:\\Fotos", u"f:\\"})
        team.folders.push_back({location, emu::FolderKind::FileSystem});
    profile.libraries.push_back(team);
    emu::Library home;
    home.file_name = u"Home.library-ms";
    home.folders.push_back({u"C:\\Users\\User\\Pictures", emu::FolderKind::FileSystem});
    profile.libraries.push_back(home);
    emu::UseProfile(profile);

    // Starts as a failure, so the S_FALSE checked below has to come from the call.
    HRESULT folders = E_FAIL;
    EXPECT_EQ(Folders(Library(u"Team.library-ms").get(), LFF_STORAGEITEMS, &folders),
              (std::vector<std::u16string>{u"D:\\Projects\\Team", u"\\\\fileserver\\teamwork\\x", u"E:\\Older"}));
    EXPECT_EQ(folders, S_FALSE) << "success, but not every folder was returned";
    // Every location of this library can be reached, so the result is S_OK: S_FALSE depends on the
    // library's own locations, not on what else the profile lists as missing.
    EXPECT_EQ(Folders(Library(u"Home.library-ms").get(), LFF_STORAGEITEMS, &folders),
              (std::vector<std::u16string>{u"C:\\Users\\User\\Pictures"}));
    EXPECT_EQ(folders, S_OK);
}

}  // namespace
