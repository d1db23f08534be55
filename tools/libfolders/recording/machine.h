// What a recording needs of the system it runs on: the real one on Windows (machine_windows.cpp),
// the emulated one elsewhere (machine_emulated.cpp, replay_machine.cpp).
#pragma once

#include <string>
#include <vector>

#include "recording.h"

namespace libfolders {

// The user's UI language as a language tag ("de-DE").
std::string UiLanguage();

// The system's version as MAJOR.MINOR.BUILD: its own, and what GetVersionExW tells a program without
// a manifest (6.2.9200 from Windows 8.1 on, the real version before).
struct Versions {
    std::string real;
    std::string unmanifested;
};
Versions SystemVersions();

// The bytes of a file by its Windows path; false when it cannot be read.
bool ReadWholeFile(const std::u16string& path, std::string* bytes);

// How a text file's lines end on this system: CR LF on Windows, which every editor there shows.
const char* TextLineEnd();

// Makes the emulated shell the machine of a recording in DIR: its copied library files, with the
// recorded system version, UI language, profile folder, known folders' paths and known-folder
// manager, and as missing the locations its library files declare that the shell left out. One
// note per answer that shaped the machine; false (with a message) where there is no emulated shell.
bool UseRecordedMachine(const std::string& directory, const Recording& recording, std::vector<std::string>* notes,
                        std::string* error);

}  // namespace libfolders
