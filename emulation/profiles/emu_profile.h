// The emulated shell namespace: what the Libraries folder holds, for tests and for command-line runs.
//
// A Profile is one user's machine: the libraries of the user's Libraries folder
// (FOLDERID_UsersLibraries), the user's UI language, the folders that do not exist and the shares that
// cannot be reached, and library files that lie outside the Libraries folder. Installing one replaces
// the whole namespace; the namespace is then shared read-only by all threads, so install profiles only
// while no other thread uses the shell. Reset() (emu_books.h) installs the default.
//
// The namespace of every profile:
//   - the desktop (the empty IDList; FOLDERID_Desktop, C:\Users\<user>\Desktop) at the root, and under
//     it the known folders of a Windows 7 user profile with their paths: Profile C:\Users\<user>;
//     Documents, Music, Pictures, Videos, Downloads under it; Public C:\Users\Public with its Desktop,
//     Documents, Downloads, Music, Pictures, Videos; UserProfiles C:\Users; Libraries (the folder of
//     .library-ms files, %APPDATA%\Microsoft\Windows\Libraries)
//     C:\Users\<user>\AppData\Roaming\Microsoft\Windows\Libraries; PublicLibraries
//     C:\Users\Public\Libraries;
//   - the Libraries folder (FOLDERID_UsersLibraries), whose children are the profile's libraries in
//     the order of their file names with every unit upper-cased (an NTFS folder's order), and whose
//     relative names match in any letter case of that table; FOLDERID_DocumentsLibrary, _MusicLibrary,
//     _PicturesLibrary and _VideosLibrary name the children Documents.library-ms, ... when they exist;
//   - every other folder that a library names, as a folder under the desktop; a library file placed in
//     a folder that can be reached is that folder's child (the desktop's when it lies on the Desktop;
//     one in a folder that cannot be reached is not there at all), and enumerating a
//     folder lists only such files (the model has no other files).
// Paths are kept in the form the shell gives them: a file:// url becomes the path it names, the
// drive letter is upper case, / is \, "." and ".." are resolved, and no separator is doubled or
// trails (but that of a drive's root). A location that names the same folder as another, in any letter
// case, is that folder, spelt as it was first met.
// Existence: a folder listed as missing, any folder below it, and every folder on a share listed as
// offline cannot be reached. A known folder that cannot be reached fails SHGetKnownFolderIDList and
// SHGetKnownFolderItem with HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND) unless KF_FLAG_DONT_VERIFY (or
// KF_FLAG_CREATE, which is booked as a write) is passed, as Windows documents the check and Wine
// answers it; on an offline share KF_FLAG_CREATE fails so too, as nothing can be made there. A library location that cannot be reached is left out of GetFolders, which then answers
// S_FALSE (success, not every folder returned) with the folders that can be reached, in order.
// Display names (GetDisplayName; PARENTRELATIVE* below includes PARENTRELATIVE and
// PARENTRELATIVEFORADDRESSBAR, which Windows 7 added; URL and the later kinds fail with E_INVALIDARG):
//   desktop      every relative name "Desktop"; DESKTOPABSOLUTE* and FILESYSPATH its path
//   file-system folder  NORMALDISPLAY and PARENTRELATIVE* its last path component; DESKTOPABSOLUTE*
//                and FILESYSPATH its full path
//   folder without a path  NORMALDISPLAY and PARENTRELATIVE* its name; DESKTOPABSOLUTEPARSING
//                "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\<name>"; DESKTOPABSOLUTEEDITING
//                "Computer\<name>"; FILESYSPATH fails with E_INVALIDARG
//   Libraries folder  its name in the UI language ("Libraries", "Bibliotheken"), except:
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
// "@shell32.dll,-N" (the module may carry a path) resolved in the profile's UI language from the table
// of the standard libraries' names (English and German; any other language falls back to English);
// the file stem when the file has no <name> or its reference names an unknown resource.
//
// Test-facing API:
//   DefaultProfile()              user "User", English; the libraries Documents, Music, Pictures and
//                                 Videos (named by their resource references), each with the user's
//                                 folder and then the public one
//   ReadLibraryDirectory(dir, p)  appends one library per *.library-ms file of the directory to p
//   ReadProfileDirectory(dir, p, error)  a whole profile from a directory: the *.library-ms files are
//                                 the Libraries folder; an optional "profile.txt" sets the machine
//                                 (lines "language de-DE", "user NAME", "home PATH" (the profile
//                                 folder, when not C:\Users\NAME), "missing PATH",
//                                 "offline \\SERVER\SHARE", "libraries-folder absent" (a system
//                                 before Windows 7: no Libraries folder nor any known folder that
//                                 came with it); "#" starts a comment); the *.library-ms
//                                 files of an optional subdirectory "Desktop" lie on the user's Desktop
//   ReadLibraryDescription(name, xml)  one library from a file's name and its XML text
//   UseProfile(p)                 installs the profile as the namespace
//   UseProfileDirectory(dir)      installs the profile of the directory
#pragma once

#include "api/guids.h"

#include <string>
#include <vector>

namespace emu {

enum class FolderKind {
    FileSystem,  // a folder with a file-system path
    Storage,     // storage without a file-system path: LFF_STORAGEITEMS and LFF_ALLITEMS give it
    Virtual,     // neither: only LFF_ALLITEMS gives it
};

struct LibraryFolder {
    // A path ("C:\Users\Public\Documents", "\\server\share"), or "knownfolder:{GUID}" for a known
    // folder (the kind then comes from the known folder), or the name of a folder without a path.
    std::u16string location;
    FolderKind kind = FolderKind::FileSystem;
};

struct Library {
    std::u16string file_name;            // the parsing name, e.g. u"Documents.library-ms"
    std::vector<LibraryFolder> folders;  // in the order GetFolders gives them
    bool valid = true;                   // false: no library description; LoadLibraryFromItem fails
    bool has_item = true;                // false: listed, but no item can be made from its IDList
    bool names_fail = false;             // true: every GetDisplayName of its item fails (E_FAIL)
    std::u16string name = u"";           // the <name> element as written; empty when there is none
    std::string file_content = "";       // the file's bytes, when the library was read from one
};

// A library file in an ordinary folder (the Desktop, a folder on a drive): an item of that folder.
struct PlacedLibrary {
    std::u16string folder;  // the folder's path
    Library library;
};

// The version the system reports (GetVersionExW); it also decides which known folders exist.
struct SystemVersion {
    unsigned major = 6;
    unsigned minor = 1;
    unsigned build = 7601;
};

// A known folder at another path than its default (the user's Location tab, a policy, OneDrive's
// folder backup).
struct MovedFolder {
    KNOWNFOLDERID id;
    std::u16string path;
};

struct Profile {
    std::u16string user = u"User";
    std::u16string home = u"";             // the user's profile folder; empty: C:\Users\<user>
    bool libraries_folder = true;          // false: a system without libraries (before Windows 7)
    std::vector<Library> libraries;
    std::u16string language = u"en-US";   // the user's UI language, as a language tag
    std::vector<std::u16string> missing;  // folders that do not exist, nor anything below them
    std::vector<std::u16string> offline;  // shares (\\server\share) that cannot be reached
    std::vector<PlacedLibrary> placed;    // library files in ordinary folders, by path
    std::vector<Library> desktop;         // library files on the user's Desktop, wherever it lies
    std::vector<Library> public_libraries;  // library files of all users (FOLDERID_PublicLibraries)
    SystemVersion system;                 // 6.1.7601 (Windows 7 SP1) unless set
    std::vector<MovedFolder> moved;       // known folders away from their default paths
};

// The user's profile folder: home, or C:\Users\<user> when it is empty.
inline std::u16string HomeOf(const Profile& profile) {
    return profile.home.empty() ? u"C:\\Users\\" + profile.user : profile.home;
}

Profile DefaultProfile();

// Folders come from the <url> of each <simpleLocation> in file order: "knownfolder:{GUID}" names a known
// folder (one that the table lacks is left out, and GetFolders of the library then answers S_FALSE: not
// every folder was returned), a file:// url names the path it stands for, a text that starts with a
// drive letter and a colon or with two backslashes is a file-system path, anything else a storage
// folder without a path. The <name> element is kept as written, white space around it trimmed. A file
// that is not a library description (not XML, or another root element) gives valid = false.
Library ReadLibraryDescription(const std::u16string& file_name, const std::string& xml);
bool ReadLibraryDirectory(const std::string& directory, Profile* profile);  // false: unreadable
// False with a sentence in *error when the directory cannot be read or profile.txt holds a line it
// does not know.
bool ReadProfileDirectory(const std::string& directory, Profile* profile, std::string* error);

void UseProfile(const Profile& profile);

// The bytes of the installed profile's library description file at a Windows path (a library of the
// Libraries folder, or a placed one), as read from its file; false for any other path, and for
// libraries that came from no file (the built-in profile's).
bool ReadLibraryFile(const std::u16string& path, std::string* bytes);
bool UseProfileDirectory(const std::string& directory, std::string* error = nullptr);

}  // namespace emu
