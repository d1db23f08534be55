// Asks this machine's shell the questions that `check` and the plug-in's own paths rely on, through
// the documented API alone (no call of the plug-in's), and keeps every answer with every result
// code as returned.
#pragma once

#include <string>
#include <vector>

#include "recording.h"

namespace libfolders {

// One library description file: where it goes in a recording, its name there and its bytes.
struct LibraryFile {
    std::u16string folder;  // empty for the Libraries folder's; "Desktop", "PublicDesktop", "PublicLibraries"
    std::u16string name;
    std::string bytes;
};

// Where a recording keeps the files that are no file of the user's Libraries folder: the folders a
// profile directory reads them from.
constexpr char16_t DESKTOP_FOLDER[] = u"Desktop";
constexpr char16_t PUBLIC_DESKTOP_FOLDER[] = u"PublicDesktop";
constexpr char16_t PUBLIC_LIBRARIES_FOLDER[] = u"PublicLibraries";

// COM must be initialised on the calling thread. Each library's description file is read where the
// shell says it lies (the locations it declares are answers too); with non-null `files` the copies
// are kept there.
Recording RecordShell(std::vector<LibraryFile>* files);

}  // namespace libfolders
