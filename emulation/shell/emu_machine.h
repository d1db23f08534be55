// The emulated machine: installing a profile as the shell's namespace, and what the installed one
// holds. Installing replaces the whole namespace, which all threads then share read-only: install
// profiles only while no other thread uses the shell. Reset() (emu_books.h) installs the default.
//
// The namespace of every profile:
//   - the desktop (the empty IDList; FOLDERID_Desktop) at the root, and under it the known folders of
//     the profile's system version at their default paths (profiles/known_folder_table.cpp), or
//     where the profile moved them; a folder defined below another (Camera Roll below Pictures, the
//     Libraries folder below the roaming AppData) moves with it. Windows 7: Profile C:\Users\<user>
//     (or the profile's home) with Desktop, Documents, Music (with Playlists), Pictures, Videos,
//     Downloads, Contacts, Favorites, Links, Saved Games, Searches, AppData\Roaming
//     and AppData\Local; Public C:\Users\Public with its Desktop, Documents, Downloads, Music,
//     Pictures, Videos; UserProfiles C:\Users; Libraries (the folder of .library-ms files,
//     %APPDATA%\Microsoft\Windows\Libraries); PublicLibraries C:\Users\Public\Libraries. From 8 on
//     also Screenshots below Pictures; from 8.1 Camera Roll below Pictures, OneDrive and its
//     Documents, Pictures, Camera Roll and Music; from 10 Saved Pictures below Pictures. A moved
//     known folder the system does not define (a recording's) is a known folder at its path;
//   - the Libraries folder (FOLDERID_UsersLibraries), whose children are the libraries of the user
//     and of all users (a user's file hides a public one of its name) in the order of their file
//     names with every unit upper-cased (an NTFS folder's order), and whose relative names match in
//     any letter case of that table; the library known folders (Documents, Music, Pictures, Videos,
//     Recorded TV; Camera Roll and Saved Pictures from 10 on) name the children of their file names
//     when they exist, and answer HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when not;
//   - every other folder that a library names, as a folder under the desktop, and the Computer and
//     Network folders where a shell:::{CLSID} location names them; a library file placed in a folder
//     that can be reached is that folder's child (the Desktop's files lie on the Desktop, wherever it
//     was moved; one in a folder that cannot be reached is not there at all), and enumerating a
//     folder lists only such files (the model has no other files).
// Locations: knownfolder:{GUID} names a known folder; shell:NAME[\rest] the known folder of that
// canonical name (or the folder below it); shell:::{CLSID} the Computer or Network folder, which are
// no storage (LFF_ALLITEMS gives them, LFF_STORAGEITEMS does not); file:// urls the paths they name;
// http:// and https:// urls the WebDAV redirector's \\host[@SSL][@port]\DavWWWRoot\path; any other
// url names nothing (left out); a text that is no path and no url a storage folder without a path.
// Paths are kept in the form the shell gives them: the drive letter is upper case, / is \, "." and
// ".." are resolved, and no separator is doubled or trails (but that of a drive's root). A location
// that names the same folder as another, in any letter case, is that folder, spelt as it was first met.
// Existence: a folder listed as missing, any folder below it, and every folder on a share listed as
// offline cannot be reached. A known folder that cannot be reached fails SHGetKnownFolderIDList and
// SHGetKnownFolderItem with HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND) unless KF_FLAG_DONT_VERIFY (or
// KF_FLAG_CREATE, which is booked as a write) is passed, as Windows documents the check and Wine
// answers it; on an offline share KF_FLAG_CREATE fails so too, as nothing can be made there. A known
// folder the system's version does not define fails with E_INVALIDARG. A library location that
// cannot be reached, or names nothing, is left out of GetFolders, which then answers S_FALSE
// (success, not every folder returned) with the folders that can be reached, in order.
// Display names (GetDisplayName; PARENTRELATIVE* below includes PARENTRELATIVE and
// PARENTRELATIVEFORADDRESSBAR, which Windows 7 added; URL and the later kinds fail with E_INVALIDARG):
//   desktop      every relative name "Desktop"; DESKTOPABSOLUTE* and FILESYSPATH its path
//   file-system folder  NORMALDISPLAY and PARENTRELATIVE* its last path component; DESKTOPABSOLUTE*
//                and FILESYSPATH its full path
//   Computer, Network  NORMALDISPLAY, DESKTOPABSOLUTEEDITING and the relative names their names
//                ("Computer", from 8.1 on "This PC"; "Network"), the parsing names "::{CLSID}";
//                FILESYSPATH fails with E_INVALIDARG
//   storage without a path  NORMALDISPLAY and PARENTRELATIVE* its name; DESKTOPABSOLUTEPARSING
//                "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\<name>"; DESKTOPABSOLUTEEDITING
//                "<the Computer folder's name>\<name>"; FILESYSPATH fails with E_INVALIDARG
//   Libraries folder  its name in the UI language ("Libraries", "Bibliotheken", "ライブラリ"), except:
//                PARENTRELATIVEPARSING and DESKTOPABSOLUTEPARSING
//                "::{031E4825-7B94-4DC3-B131-E946B44C8DD5}"; FILESYSPATH fails with E_INVALIDARG
//   library      NORMALDISPLAY and the other relative names its display name (below), except:
//                PARENTRELATIVEPARSING the file name ("Documents.library-ms"); DESKTOPABSOLUTEPARSING
//                "::{031E4825-7B94-4DC3-B131-E946B44C8DD5}\Documents.library-ms";
//                DESKTOPABSOLUTEEDITING "<Libraries folder's name>\<display name>"; FILESYSPATH fails
//                with E_INVALIDARG (a library is no file-system item)
//   library file outside the Libraries folder  a file of its folder: PARENTRELATIVEPARSING the file
//                name, DESKTOPABSOLUTE* and FILESYSPATH its full path, NORMALDISPLAY and the other
//                relative names its display name
//   any other SIGDN fails with E_INVALIDARG.
// A library's display name is its <name> element: a literal text as written; a resource reference
// "@shell32.dll,-N" or "@windows.storage.dll,-N" (the module may carry a path) resolved by its number
// in the profile's UI language from the table of the standard libraries' names; the file stem when
// the file has no <name> or its reference names an unknown resource.
// UI languages: the names of the table in display_names.cpp, for English, German, French, Spanish,
// Japanese, Simplified Chinese, Russian, Italian, Brazilian Portuguese, Dutch and Polish. A tag takes
// its own row, else the row of its base language (fr-CA French, es-MX Spanish; but pt-PT and zh-TW
// are not taken for pt-BR and zh-CN), else English, which a name the table lacks shows too.
#pragma once

#include "profiles/emu_profile.h"

#include <string>

namespace emu {

// Installs the profile as the namespace; GetVersionExW reports the profile's reported version, or
// its system version when it sets none.
void UseProfile(const Profile& profile);

// Installs the profile of a directory (ReadProfileDirectory); false, with the reason in *error, when
// it cannot be read.
bool UseProfileDirectory(const std::string& directory, std::string* error = nullptr);

// The bytes of the installed profile's library description file at a Windows path (a library of the
// Libraries folder or of all users, or one in an ordinary folder), as read from its file; false for
// any other path, and for libraries that came from no file (the built-in profile's).
bool ReadLibraryFile(const std::u16string& path, std::string* bytes);

// Why the Libraries folder's child of this name (any letter case) is no library description, as the
// parser of its file said; false for a child that is one, or that came from no file.
bool LibraryFileProblem(const std::u16string& name, std::string* problem);

// Whether the shell's names are shown in this UI language tag (its own or its base language's);
// false where the English names stand in for them.
bool ShowsNamesIn(const std::u16string& language);

// The path the shell gives for a library location written as a path or a url, in the form the shell
// writes paths (see "Locations" above): a drive or share path, a file:// url's path, a web url's
// WebDAV path. False for any other text (knownfolder:, shell:, storage without a path).
bool ShellPathOfLocation(const std::u16string& location, std::u16string* path);

// Whether two names are one to the file system and the shell's folders: every unit upper-cased by
// the system's table (not the C runtime's A-Z folding).
bool SameFileName(const std::u16string& a, const std::u16string& b);

}  // namespace emu
