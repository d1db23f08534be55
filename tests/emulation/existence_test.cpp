// Folders that do not exist and shares that cannot be reached: the known-folder check, and what a
// library gives for its locations there.
#include "shell_fixture.h"

namespace {

class ExistenceTest : public ShellTest {};

const HRESULT HRESULT_PATH_NOT_FOUND = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);

TEST_F(ExistenceTest, AKnownFolderThatCannotBeReachedFailsUnlessTheCheckIsSkipped) {
    emu::Profile profile = emu::DefaultProfile();
    profile.missing = {u"c:\\users\\user\\MUSIC\\", u"C:\\Users\\Public"};  // any letter case, any form
    emu::UseProfile(profile);
    struct Case {
        const KNOWNFOLDERID* id;
        DWORD flags;
        HRESULT expected;
    } cases[] = {
        {&FOLDERID_Music, 0, HRESULT_PATH_NOT_FOUND},
        {&FOLDERID_Music, KF_FLAG_DONT_VERIFY, S_OK},
        {&FOLDERID_PublicPictures, 0, HRESULT_PATH_NOT_FOUND},  // below a missing folder
        {&FOLDERID_PublicPictures, KF_FLAG_NO_ALIAS, HRESULT_PATH_NOT_FOUND},
        {&FOLDERID_Pictures, 0, S_OK},
        {&FOLDERID_UsersLibraries, 0, S_OK},  // virtual: nothing to be missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        PIDLIST_ABSOLUTE list = reinterpret_cast<PIDLIST_ABSOLUTE>(1);
        EXPECT_EQ(SHGetKnownFolderIDList(*c.id, c.flags, nullptr, &list), c.expected);
        IdList owner(list);
        EXPECT_EQ(list != nullptr, SUCCEEDED(c.expected));
        Ref<IShellItem> item;
        EXPECT_EQ(SHGetKnownFolderItem(*c.id, static_cast<KNOWN_FOLDER_FLAG>(c.flags), nullptr, IID_IShellItem,
                                       item.out()),
                  c.expected);
        EXPECT_EQ(item.get() != nullptr, SUCCEEDED(c.expected));
    }
}

TEST_F(ExistenceTest, ALibraryGivesTheLocationsThatCanBeReachedInOrderAndSaysSomeAreMissing) {
    emu::Profile profile;
    profile.missing = {u"C:\\Users\\User\\Music", u"E:\\Old"};
    profile.offline = {u"\\\\fileserver\\team"};
    emu::Library team;
    team.file_name = u"Team.library-ms";
    for (const char16_t* location :
         {u"knownfolder:{4BD8D571-6D19-48D3-BE97-422220080E43}",  // the user's Music, missing
          u"\\\\fileserver\\team\\Shared", u"D:\\Projects\\Team", u"\\\\FILESERVER\\Team", u"E:\\Old\\2025",
          u"\\\\fileserver\\teamwork\\x", u"E:\\Older"})
        team.folders.push_back({location, emu::FolderKind::FileSystem});
    profile.libraries.push_back(team);
    emu::Library home;
    home.file_name = u"Home.library-ms";
    home.folders.push_back({u"C:\\Users\\User\\Pictures", emu::FolderKind::FileSystem});
    profile.libraries.push_back(home);
    emu::UseProfile(profile);

    HRESULT folders = E_FAIL;
    EXPECT_EQ(StorageFolders(Library(u"Team.library-ms").get(), &folders),
              (std::vector<std::u16string>{u"D:\\Projects\\Team", u"\\\\fileserver\\teamwork\\x", u"E:\\Older"}));
    EXPECT_EQ(folders, S_FALSE) << "success, but not every folder was returned";
    EXPECT_EQ(StorageFolders(Library(u"Home.library-ms").get(), &folders),
              (std::vector<std::u16string>{u"C:\\Users\\User\\Pictures"}));
    EXPECT_EQ(folders, S_OK);
}

}  // namespace
