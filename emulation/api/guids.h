// GUIDs: the structure, its comparisons, and every class, interface and known-folder identifier the
// plug-in names, with the SDK's values (defined in guids.cpp).
#pragma once

#include "win_types.h"

#include <cstring>

typedef struct _GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef GUID FOLDERTYPEID;
typedef GUID KNOWNFOLDERID;
typedef GUID* LPGUID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef const FOLDERTYPEID& REFFOLDERTYPEID;
typedef const KNOWNFOLDERID& REFKNOWNFOLDERID;

static_assert(sizeof(GUID) == 16, "a GUID is 16 bytes");

inline int IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline int IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline int IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b) != 0; }
inline bool operator!=(REFGUID a, REFGUID b) { return !(a == b); }

// Classes.
extern const CLSID CLSID_KnownFolderManager;
extern const CLSID CLSID_ShellLibrary;

// Interfaces.
extern const IID IID_IUnknown;
extern const IID IID_IShellItem;
extern const IID IID_IShellItemArray;
extern const IID IID_IShellFolder;
extern const IID IID_IEnumIDList;
extern const IID IID_IShellLibrary;
extern const IID IID_IKnownFolderManager;
extern const IID IID_IKnownFolder;

// Known folders of a user profile.
extern const KNOWNFOLDERID FOLDERID_Desktop;
extern const KNOWNFOLDERID FOLDERID_Profile;
extern const KNOWNFOLDERID FOLDERID_Documents;
extern const KNOWNFOLDERID FOLDERID_Music;
extern const KNOWNFOLDERID FOLDERID_Pictures;
extern const KNOWNFOLDERID FOLDERID_Videos;
extern const KNOWNFOLDERID FOLDERID_Downloads;
extern const KNOWNFOLDERID FOLDERID_Contacts;
extern const KNOWNFOLDERID FOLDERID_Favorites;
extern const KNOWNFOLDERID FOLDERID_Links;
extern const KNOWNFOLDERID FOLDERID_SavedGames;
extern const KNOWNFOLDERID FOLDERID_SavedSearches;
extern const KNOWNFOLDERID FOLDERID_Playlists;
extern const KNOWNFOLDERID FOLDERID_RoamingAppData;
extern const KNOWNFOLDERID FOLDERID_LocalAppData;
extern const KNOWNFOLDERID FOLDERID_Public;
extern const KNOWNFOLDERID FOLDERID_PublicDesktop;
extern const KNOWNFOLDERID FOLDERID_PublicDocuments;
extern const KNOWNFOLDERID FOLDERID_PublicDownloads;
extern const KNOWNFOLDERID FOLDERID_PublicMusic;
extern const KNOWNFOLDERID FOLDERID_PublicPictures;
extern const KNOWNFOLDERID FOLDERID_PublicVideos;
extern const KNOWNFOLDERID FOLDERID_UserProfiles;
extern const KNOWNFOLDERID FOLDERID_ComputerFolder;
// The user's Libraries folder, its libraries, and the Libraries folder of all users.
extern const KNOWNFOLDERID FOLDERID_UsersLibraries;
extern const KNOWNFOLDERID FOLDERID_Libraries;
extern const KNOWNFOLDERID FOLDERID_PublicLibraries;
extern const KNOWNFOLDERID FOLDERID_DocumentsLibrary;
extern const KNOWNFOLDERID FOLDERID_MusicLibrary;
extern const KNOWNFOLDERID FOLDERID_PicturesLibrary;
extern const KNOWNFOLDERID FOLDERID_VideosLibrary;
extern const KNOWNFOLDERID FOLDERID_RecordedTVLibrary;
// Windows 8 and later: the screenshots Windows takes; 8.1 and 10: the pictures of apps and the camera,
// their libraries, and OneDrive with the folders its backup keeps (FOLDERID_SkyDrive is the same
// folder under its first name).
extern const KNOWNFOLDERID FOLDERID_Screenshots;
extern const KNOWNFOLDERID FOLDERID_CameraRoll;
extern const KNOWNFOLDERID FOLDERID_CameraRollLibrary;
extern const KNOWNFOLDERID FOLDERID_SavedPictures;
extern const KNOWNFOLDERID FOLDERID_SavedPicturesLibrary;
extern const KNOWNFOLDERID FOLDERID_OneDrive;
extern const KNOWNFOLDERID FOLDERID_SkyDrive;
extern const KNOWNFOLDERID FOLDERID_SkyDriveDocuments;
extern const KNOWNFOLDERID FOLDERID_SkyDrivePictures;
extern const KNOWNFOLDERID FOLDERID_SkyDriveCameraRoll;
extern const KNOWNFOLDERID FOLDERID_SkyDriveMusic;
