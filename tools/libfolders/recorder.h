// Asks this machine's shell the questions that `check` relies on, through the documented API alone
// (no call of the plug-in's), and keeps every answer with every result code as returned.
#pragma once

#include <string>
#include <vector>

#include "recording.h"

namespace libfolders {

// One library description file: where it goes in a recording, its name there and its bytes.
struct LibraryFile {
    std::u16string folder;  // empty for the Libraries folder's; "Desktop"
    std::u16string name;
    std::string bytes;
};

// COM must be initialised on the calling thread. The files are those the Libraries folder's children
// and the Desktop's library files stand for, where they could be read; with null files none is read and the answers have no " file" lines.
Recording RecordShell(std::vector<LibraryFile>* files);

}  // namespace libfolders
