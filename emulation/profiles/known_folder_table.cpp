// The known folders with their default paths, as the system's own folder descriptions define them
// (parent and relative path) where machines show them, and as KNOWNFOLDERID documents them where
// none does; the canonical names are those the descriptions register, which shell: locations use.
#include "known_folder_table.h"

#include <algorithm>

namespace emu {
namespace detail {
namespace {

// Describes where each file-system known folder lies by default, as a parent plus a relative path,
// and answers which of them a given system has. FolderDefinitionOf finds a row by its identifier,
// SystemDefines weighs the row's `since` against the profile's version and its Libraries folder,
// and UndefinedMovedFolder joins the two to find a moved folder that the system lacks. The data is
// constant, so the functions can be called in any order.
constexpr KF_CATEGORY kPerUser = KF_CATEGORY_PERUSER;
constexpr KF_CATEGORY kCommon = KF_CATEGORY_COMMON;
constexpr KF_CATEGORY kFixed = KF_CATEGORY_FIXED;

}  // namespace

// The canonical name is often not the folder's name on disk: "Personal" lies at Documents. A
// `since` of 0 passes every version test, so such a folder exists on every system. Paths build up
// through the parents: FOLDERID_Libraries goes through FOLDERID_RoamingAppData to
// FOLDERID_Profile, which for the home C:\Users\User gives
// C:\Users\User\AppData\Roaming\Microsoft\Windows\Libraries.
const FolderDefinition kFolderDefinitions[] = {
    {&FOLDERID_Profile, u"Profile", nullptr, nullptr, kFixed, 0},
    {&FOLDERID_Desktop, u"Desktop", &FOLDERID_Profile, u"Desktop", kPerUser, 0},
    {&FOLDERID_Documents, u"Personal", &FOLDERID_Profile, u"Documents", kPerUser, 0},
    {&FOLDERID_Music, u"My Music", &FOLDERID_Profile, u"Music", kPerUser, 0},
    {&FOLDERID_Pictures, u"My Pictures", &FOLDERID_Profile, u"Pictures", kPerUser, 0},
    {&FOLDERID_Videos, u"My Video", &FOLDERID_Profile, u"Videos", kPerUser, 0},
    {&FOLDERID_Downloads, u"Downloads", &FOLDERID_Profile, u"Downloads", kPerUser, 0},
    {&FOLDERID_Contacts, u"Contacts", &FOLDERID_Profile, u"Contacts", kPerUser, 0},
    {&FOLDERID_Favorites, u"Favorites", &FOLDERID_Profile, u"Favorites", kPerUser, 0},
    {&FOLDERID_Links, u"Links", &FOLDERID_Profile, u"Links", kPerUser, 0},
    {&FOLDERID_SavedGames, u"SavedGames", &FOLDERID_Profile, u"Saved Games", kPerUser, 0},
    {&FOLDERID_SavedSearches, u"Searches", &FOLDERID_Profile, u"Searches", kPerUser, 0},
    {&FOLDERID_Playlists, u"Playlists", &FOLDERID_Music, u"Playlists", kPerUser, 0},
    {&FOLDERID_RoamingAppData, u"AppData", &FOLDERID_Profile, u"AppData\\Roaming", kPerUser, 0},
    {&FOLDERID_LocalAppData, u"Local AppData", &FOLDERID_Profile, u"AppData\\Local", kPerUser, 0},
    {&FOLDERID_UserProfiles, u"UserProfiles", nullptr, u"C:\\Users", kFixed, 0},
    {&FOLDERID_Public, u"Public", nullptr, u"C:\\Users\\Public", kFixed, 0},
    {&FOLDERID_PublicDesktop, u"Common Desktop", &FOLDERID_Public, u"Desktop", kCommon, 0},
    {&FOLDERID_PublicDocuments, u"Common Documents", &FOLDERID_Public, u"Documents", kCommon, 0},
    {&FOLDERID_PublicDownloads, u"CommonDownloads", &FOLDERID_Public, u"Downloads", kCommon, 0},
    {&FOLDERID_PublicMusic, u"CommonMusic", &FOLDERID_Public, u"Music", kCommon, 0},
    {&FOLDERID_PublicPictures, u"CommonPictures", &FOLDERID_Public, u"Pictures", kCommon, 0},
    {&FOLDERID_PublicVideos, u"CommonVideo", &FOLDERID_Public, u"Videos", kCommon, 0},
    // The user's library files lie in the roaming application data, and move with it.
    {&FOLDERID_Libraries, u"Libraries", &FOLDERID_RoamingAppData, u"Microsoft\\Windows\\Libraries", kPerUser,
     kWindows7},
    {&FOLDERID_PublicLibraries, u"PublicLibraries", &FOLDERID_Public, u"Libraries", kCommon, kWindows7},
    {&FOLDERID_Screenshots, u"Screenshots", &FOLDERID_Pictures, u"Screenshots", kPerUser, kWindows8},
    {&FOLDERID_CameraRoll, u"Camera Roll", &FOLDERID_Pictures, u"Camera Roll", kPerUser, kWindows81},
    {&FOLDERID_SavedPictures, u"SavedPictures", &FOLDERID_Pictures, u"Saved Pictures", kPerUser, kWindows10},
    {&FOLDERID_OneDrive, u"OneDrive", &FOLDERID_Profile, u"OneDrive", kPerUser, kWindows81},
    {&FOLDERID_SkyDriveDocuments, u"OneDriveDocuments", &FOLDERID_OneDrive, u"Documents", kPerUser, kWindows81},
    {&FOLDERID_SkyDrivePictures, u"OneDrivePictures", &FOLDERID_OneDrive, u"Pictures", kPerUser, kWindows81},
    {&FOLDERID_SkyDriveCameraRoll, u"OneDriveCameraRoll", &FOLDERID_SkyDrivePictures, u"Camera Roll", kPerUser,
     kWindows81},
    {&FOLDERID_SkyDriveMusic, u"OneDriveMusic", &FOLDERID_OneDrive, u"Music", kPerUser, kWindows81},
};
// Counted here because the header declares the array without a bound, so other files cannot take
// its size.
const std::size_t kFolderDefinitionCount = sizeof kFolderDefinitions / sizeof kFolderDefinitions[0];

// Compares the identifiers' values, not their addresses, so a copy of an identifier finds its row
// too. FOLDERID_UsersLibraries has no row here and gives null.
const FolderDefinition* FolderDefinitionOf(REFKNOWNFOLDERID id) {
    for (const FolderDefinition& definition : kFolderDefinitions)
        if (*definition.id == id) return &definition;
    return nullptr;
}

unsigned SystemVersionNumber(const SystemVersion& version) {
    return VersionNumber(std::min(version.major, 255u), std::min(version.minor, 255u));
}

bool SystemDefines(const Profile& profile, unsigned since) {
    const unsigned version = SystemVersionNumber(profile.system);
    // A profile without a Libraries folder loses every folder with a `since` of kWindows7 or
    // later, whatever its version: on 10.0 with libraries_folder false, Screenshots is undefined
    // while Documents, with `since` 0, remains.
    const bool libraries = profile.libraries_folder && version >= kWindows7;
    return version >= since && (since < kWindows7 || libraries);
}

// The result points into profile.moved, so it is valid only as long as the profile lives and that
// vector is not changed.
const MovedFolder* UndefinedMovedFolder(const Profile& profile) {
    for (const MovedFolder& moved : profile.moved) {
        const FolderDefinition* definition = FolderDefinitionOf(moved.id);
        if (definition == nullptr || !SystemDefines(profile, definition->since)) return &moved;
    }
    return nullptr;
}

const char16_t kUsersLibrariesName[] = u"UsersLibrariesFolder";

}  // namespace detail
}  // namespace emu
