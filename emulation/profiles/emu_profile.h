// The emulated shell namespace: what the Libraries folder holds, for tests and for command-line runs.
//
// A Profile is a user name and the libraries of that user's Libraries folder (FOLDERID_UsersLibraries).
// Installing one replaces the whole namespace; the namespace is then shared read-only by all threads,
// so install profiles only while no other thread uses the shell. Reset() (emu_books.h) installs the
// default.
//
// The namespace of every profile:
//   - the desktop (the empty IDList; FOLDERID_Desktop, C:\Users\<user>\Desktop) at the root, and under
//     it the known folders of a Windows 7 user profile with their paths: Profile C:\Users\<user>;
//     Documents, Music, Pictures, Videos, Downloads under it; Public C:\Users\Public with its Desktop,
//     Documents, Downloads, Music, Pictures, Videos; UserProfiles C:\Users; Libraries (the folder of
//     .library-ms files) C:\Users\<user>\AppData\Roaming\Libraries; PublicLibraries
//     C:\Users\Public\Libraries;
//   - the Libraries folder (FOLDERID_UsersLibraries), whose children are the profile's libraries in
//     the order of their file names with every unit upper-cased (an NTFS folder's order), and whose
//     relative names match in any letter case of that table; FOLDERID_DocumentsLibrary, _MusicLibrary,
//     _PicturesLibrary and _VideosLibrary name the children Documents.library-ms, ... when they exist;
//   - every other folder that a library names, as a folder under the desktop.
// Display names (GetDisplayName; PARENTRELATIVE* below includes PARENTRELATIVE and
// PARENTRELATIVEFORADDRESSBAR, which Windows 7 added; URL and the later kinds fail with E_INVALIDARG):
//   desktop      every relative name "Desktop"; DESKTOPABSOLUTE* and FILESYSPATH its path
//   file-system folder  NORMALDISPLAY and PARENTRELATIVE* its last path component; DESKTOPABSOLUTE*
//                and FILESYSPATH its full path
//   folder without a path  NORMALDISPLAY and PARENTRELATIVE* its name; DESKTOPABSOLUTEPARSING
//                "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\<name>"; DESKTOPABSOLUTEEDITING
//                "Computer\<name>"; FILESYSPATH fails with E_INVALIDARG
//   Libraries folder  "Libraries", except: PARENTRELATIVEPARSING and
//                DESKTOPABSOLUTEPARSING "::{031E4825-7B94-4DC3-B131-E946B44C8DD5}"; FILESYSPATH fails
//   library      NORMALDISPLAY and the other relative names the file stem ("Documents"), except:
//                PARENTRELATIVEPARSING the file name ("Documents.library-ms"); DESKTOPABSOLUTEPARSING
//                "::{031E4825-7B94-4DC3-B131-E946B44C8DD5}\Documents.library-ms";
//                DESKTOPABSOLUTEEDITING "Libraries\Documents"; FILESYSPATH the file's path in the
//                Libraries known folder
//   any other SIGDN fails with E_INVALIDARG.
//
// Test-facing API:
//   DefaultProfile()              user "User"; the libraries Documents, Music, Pictures and Videos, each
//                                 with the user's folder and then the public one
//   ReadLibraryDirectory(dir, p)  appends one library per *.library-ms file of the directory to p
//   ReadLibraryDescription(name, xml)  one library from a file's name and its XML text
//   UseProfile(p)                 installs the profile as the namespace
//   UseProfileDirectory(dir)      installs user "User" with the libraries of the directory
#pragma once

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
};

struct Profile {
    std::u16string user = u"User";
    std::vector<Library> libraries;
};

Profile DefaultProfile();

// Folders come from the <url> of each <simpleLocation> in file order: "knownfolder:{GUID}" names a known
// folder (one that the table lacks is left out, and GetFolders of
// the library then answers S_FALSE: not every folder was returned), a text that starts with a drive letter and a colon or
// with two backslashes is a file-system path, anything else a storage folder without a path. A file
// that is not a library description (not XML, or another root element) gives valid = false.
Library ReadLibraryDescription(const std::u16string& file_name, const std::string& xml);
bool ReadLibraryDirectory(const std::string& directory, Profile* profile);  // false: unreadable

void UseProfile(const Profile& profile);
bool UseProfileDirectory(const std::string& directory);

}  // namespace emu
