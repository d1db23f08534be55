// The library known folders of Windows 7 to 11, written once for everything that needs the list: the
// emulated shell's table of known folders, `libfolders check` (which asks the plug-in for each) and
// the recorder (which asks the shell for each). Data alone, so that the Windows builds of the tool
// take it with the SDK's identifiers and the linux build with the emulation's.
#pragma once

#if defined(_WIN32)
#include <shlobj.h>
#else
#include "guids.h"
#include "shell_types.h"
#endif
#include "windows_versions.h"

namespace emu {

// A library known folder: the Libraries folder's child of this file name, when it is there.
struct LibraryKnownFolder {
    const KNOWNFOLDERID* id;
    const char16_t* name;       // the canonical name (shell:NAME)
    const char16_t* file_name;  // in the user's Libraries folder, or in that of all users (COMMON)
    KF_CATEGORY category;
    unsigned since;             // the first version that defines it
};

// Camera Roll's and Saved Pictures' libraries came with Windows 10 (1507), not 8.1: Windows 10's
// own lists of new folders name them, and no 8.1 machine's Libraries folder was seen to hold them.
inline constexpr LibraryKnownFolder kLibraryKnownFolders[] = {
    {&FOLDERID_DocumentsLibrary, u"DocumentsLibrary", u"Documents.library-ms", KF_CATEGORY_PERUSER, kWindows7},
    {&FOLDERID_MusicLibrary, u"MusicLibrary", u"Music.library-ms", KF_CATEGORY_PERUSER, kWindows7},
    {&FOLDERID_PicturesLibrary, u"PicturesLibrary", u"Pictures.library-ms", KF_CATEGORY_PERUSER, kWindows7},
    {&FOLDERID_VideosLibrary, u"VideosLibrary", u"Videos.library-ms", KF_CATEGORY_PERUSER, kWindows7},
    {&FOLDERID_RecordedTVLibrary, u"RecordedTVLibrary", u"RecordedTV.library-ms", KF_CATEGORY_COMMON, kWindows7},
    {&FOLDERID_CameraRollLibrary, u"CameraRollLibrary", u"CameraRoll.library-ms", KF_CATEGORY_PERUSER, kWindows10},
    {&FOLDERID_SavedPicturesLibrary, u"SavedPicturesLibrary", u"SavedPictures.library-ms", KF_CATEGORY_PERUSER,
     kWindows10},
};

}  // namespace emu
