// The known folders with their documented default paths; the canonical names are those the system
// registers for each (its folder descriptions), which shell: locations use.
#include "known_folder_table.h"

namespace emu {
namespace detail {

// Constant tables from which the Namespace constructor registers known folders. It reads these
// rows once from the top and looks for each parent among the paths already built, so a row placed
// above its parent would be silently skipped. Camera Roll lies below Pictures, which lies below
// Profile: a home of C:\Users\me gives C:\Users\me\Pictures\Camera Roll, and moving Pictures moves
// it too. A version of 0 admits a row everywhere, while kWindows7 or later also requires the
// profile to have a libraries folder.
const FolderDefinition kFolderDefinitions[] = {
    {&FOLDERID_Profile, u"Profile", nullptr, nullptr, 0},
    {&FOLDERID_Desktop, u"Desktop", &FOLDERID_Profile, u"Desktop", 0},
    {&FOLDERID_Documents, u"Personal", &FOLDERID_Profile, u"Documents", 0},
    {&FOLDERID_Music, u"My Music", &FOLDERID_Profile, u"Music", 0},
    {&FOLDERID_Pictures, u"My Pictures", &FOLDERID_Profile, u"Pictures", 0},
    {&FOLDERID_Videos, u"My Video", &FOLDERID_Profile, u"Videos", 0},
    {&FOLDERID_Downloads, u"Downloads", &FOLDERID_Profile, u"Downloads", 0},
    {&FOLDERID_UserProfiles, u"UserProfiles", nullptr, u"C:\\Users", 0},
    {&FOLDERID_Public, u"Public", nullptr, u"C:\\Users\\Public", 0},
    {&FOLDERID_PublicDesktop, u"Common Desktop", &FOLDERID_Public, u"Desktop", 0},
    {&FOLDERID_PublicDocuments, u"Common Documents", &FOLDERID_Public, u"Documents", 0},
    {&FOLDERID_PublicDownloads, u"CommonDownloads", &FOLDERID_Public, u"Downloads", 0},
    {&FOLDERID_PublicMusic, u"CommonMusic", &FOLDERID_Public, u"Music", 0},
    {&FOLDERID_PublicPictures, u"CommonPictures", &FOLDERID_Public, u"Pictures", 0},
    {&FOLDERID_PublicVideos, u"CommonVideo", &FOLDERID_Public, u"Videos", 0},
    {&FOLDERID_Libraries, u"Libraries", &FOLDERID_Profile, u"AppData\\Roaming\\Microsoft\\Windows\\Libraries",
     kWindows7},
    {&FOLDERID_PublicLibraries, u"PublicLibraries", &FOLDERID_Public, u"Libraries", kWindows7},
    {&FOLDERID_CameraRoll, u"Camera Roll", &FOLDERID_Pictures, u"Camera Roll", kWindows81},
    {&FOLDERID_SavedPictures, u"SavedPictures", &FOLDERID_Pictures, u"Saved Pictures", kWindows81},
    {&FOLDERID_OneDrive, u"OneDrive", &FOLDERID_Profile, u"OneDrive", kWindows81},
    {&FOLDERID_SkyDriveDocuments, u"OneDriveDocuments", &FOLDERID_OneDrive, u"Documents", kWindows81},
    {&FOLDERID_SkyDrivePictures, u"OneDrivePictures", &FOLDERID_OneDrive, u"Pictures", kWindows81},
    {&FOLDERID_SkyDriveCameraRoll, u"OneDriveCameraRoll", &FOLDERID_SkyDrivePictures, u"Camera Roll", kWindows81},
};
// The header declares the array without a size, so loops elsewhere depend on this count.
const std::size_t kFolderDefinitionCount = sizeof kFolderDefinitions / sizeof kFolderDefinitions[0];

// File names are looked up without regard to case among the children of the Libraries folder. If
// the version admits a row but the file is not there, FindKnownFolder answers
// ERROR_FILE_NOT_FOUND. On version 0x0601 the kWindows81 rows are skipped, and their identifiers
// give E_INVALIDARG instead.
const LibraryDefinition kLibraryDefinitions[] = {
    {&FOLDERID_DocumentsLibrary, u"DocumentsLibrary", u"Documents.library-ms", kWindows7},
    {&FOLDERID_MusicLibrary, u"MusicLibrary", u"Music.library-ms", kWindows7},
    {&FOLDERID_PicturesLibrary, u"PicturesLibrary", u"Pictures.library-ms", kWindows7},
    {&FOLDERID_VideosLibrary, u"VideosLibrary", u"Videos.library-ms", kWindows7},
    {&FOLDERID_RecordedTVLibrary, u"RecordedTVLibrary", u"RecordedTV.library-ms", kWindows7},
    {&FOLDERID_CameraRollLibrary, u"CameraRollLibrary", u"CameraRoll.library-ms", kWindows81},
    {&FOLDERID_SavedPicturesLibrary, u"SavedPicturesLibrary", u"SavedPictures.library-ms", kWindows81},
};
const std::size_t kLibraryDefinitionCount = sizeof kLibraryDefinitions / sizeof kLibraryDefinitions[0];

// The virtual Libraries folder has no path and so no row above; the constructor registers it under
// this name separately.
const char16_t kUsersLibrariesName[] = u"UsersLibrariesFolder";

}  // namespace detail
}  // namespace emu
