// A Profile is one user's machine, for tests and for command-line runs: the system's version, the
// libraries of the user's Libraries folder (FOLDERID_UsersLibraries) and of all users
// (FOLDERID_PublicLibraries), the user's UI language, where known folders were moved, the folders
// that do not exist and the shares that cannot be reached, and library files that lie outside the
// Libraries folder. emu_machine.h installs one as the emulated shell's namespace and says what that
// namespace holds.
//
// Test-facing API:
//   DefaultProfile()              user "User", English, Windows 7; the libraries Documents, Music,
//                                 Pictures and Videos (named by their resource references), each with
//                                 the user's folder and then the public one
//   ReadLibraryDirectory(dir, p)  appends one library per *.library-ms file of the directory to p
//   ReadProfileDirectory(dir, p, error)  a whole profile from a directory: the *.library-ms files are
//                                 the Libraries folder; an optional "profile.txt" sets the machine,
//                                 one setting a line: "system 10.0" (or 6.1.7601: the version, and
//                                 with it the known folders), "reported-version 6.2.9200" (what
//                                 GetVersionExW tells the process, when not the system's own version:
//                                 a program without a manifest on 8.1 and later; never later than
//                                 the system's own), "language de-DE", "user NAME", "home
//                                 PATH" (the profile folder, when not C:\Users\NAME), "moved {GUID}
//                                 PATH" (a known folder elsewhere: one the system defines, or the
//                                 profile is refused), "missing PATH", "offline
//                                 \\SERVER\SHARE", "libraries-folder absent" (a system before Windows
//                                 7: no Libraries folder nor any known folder that came with it); a
//                                 "#" at a line's start or after white space starts a comment; a
//                                 setting of one value may be given once; the *.library-ms files of
//                                 an optional subdirectory "Desktop" lie on the user's Desktop, those
//                                 of "PublicDesktop" on the Desktop of all users, those of
//                                 "PublicLibraries" in the libraries of all users
//   ReadLibraryDescription(name, xml)  one library from a file's name and its XML text
#pragma once

#include "api/guids.h"

#include <cstddef>
#include <optional>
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
    std::string problem = "";            // when not valid and read from a file: the parser's reason
};

// A library file in an ordinary folder (the Desktop, a folder on a drive): an item of that folder.
struct PlacedLibrary {
    std::u16string folder;  // the folder's path
    Library library;
};

// A version of Windows: the system's own (which known folders exist), or the one it reports.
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
    std::vector<Library> public_desktop;  // library files on the Desktop of all users (FOLDERID_PublicDesktop)
    std::vector<Library> public_libraries;  // library files of all users (FOLDERID_PublicLibraries)
    SystemVersion system;                 // 6.1.7601 (Windows 7 SP1) unless set
    // What GetVersionExW tells the process; none: the system's own. From Windows 8.1 on, a program
    // without a manifest that declares the system is told 6.2.9200.
    std::optional<SystemVersion> reported_version;
    std::vector<MovedFolder> moved;       // known folders away from their default paths
};

// The user's profile folder: home, or C:\Users\<user> when it is empty.
inline std::u16string HomeOf(const Profile& profile) {
    return profile.home.empty() ? u"C:\\Users\\" + profile.user : profile.home;
}

Profile DefaultProfile();

// The reader's bounds (emulation/choices.txt): a larger file, or a longer <name> or <url> text, is
// no library description (valid = false, with the reason).
constexpr std::size_t kMostLibraryFileBytes = 1024 * 1024;
constexpr std::size_t kMostLocationUnits = 32767;  // UTF-16 units: the longest path Windows has

// Folders come from the <url> of each <simpleLocation> in file order: "knownfolder:{GUID}" names a known
// folder (one that the table lacks is left out, and GetFolders of the library then answers S_FALSE: not
// every folder was returned), a file:// url names the path it stands for, a text that starts with a
// drive letter and a colon or with two backslashes is a file-system path, anything else a storage
// folder without a path. The <name> element is kept as written, white space around it trimmed. A file
// that is not a library description (not XML, another root element, a document type definition,
// past the bounds above) gives valid = false and the reason in problem.
Library ReadLibraryDescription(const std::u16string& file_name, const std::string& xml);
bool ReadLibraryDirectory(const std::string& directory, Profile* profile);  // false: unreadable
// False with a sentence in *error naming the file and why, when: the directory is missing or no
// directory; it holds nothing of a profile (no library file, profile.txt, Desktop or PublicLibraries;
// a recording's answers.txt counts); a name of the profile's is in other letter case (Profile.txt);
// a library file or profile.txt exists but cannot be read (a directory, a device, a named pipe, no
// permission: never read, never waited for); profile.txt is not UTF-8 (the fault and its line; a
// byte order mark is taken, UTF-16 and UTF-32 are named) or holds a line it does not know; two
// library files of one directory differ only in letter case (as Windows compares names); a library
// file's name is no UTF-8. A library file that is no library description is no error: it fails to
// load, with its problem.
bool ReadProfileDirectory(const std::string& directory, Profile* profile, std::string* error);
// The names a profile directory is read by (beside its *.library-ms files), in the letter case
// they must have: profile.txt, Desktop, PublicDesktop, PublicLibraries.
struct ProfileEntryName {
    const char* name;
    bool directory;
};
extern const ProfileEntryName kProfileEntryNames[4];


}  // namespace emu
