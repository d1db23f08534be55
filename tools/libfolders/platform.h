// What differs between running on Linux (the emulated Windows, plug-in linked in) and on Windows
// (the real shell, shell_libraries.dll beside the program).
#pragma once

#include <string>

#include "minihost/host_abi.h"
#include "recording.h"

// Applies --profile DIR; false (with a message) when the directory cannot be used or when the
// platform has no profiles.
bool UseProfileDirectory(const std::string& directory, std::string* error);

// Makes the emulated shell the machine of a recording in DIR: its copied library files, with the
// recorded UI language, profile folder, system version and known-folder manager; false (with a
// message) where there is no emulated shell.
bool UseRecordedMachine(const std::string& directory, const libfolders::Recording& recording, std::string* error);

// The plug-in's image entry, or null with a message.
minihost::ImageEntryFn FindEntry(const char* program_path, std::string* error);

// The user's UI language as a language tag ("de-DE").
std::string UiLanguage();

// The bytes of a file by its Windows path; false when it cannot be read.
bool ReadWholeFile(const std::u16string& path, std::string* bytes);
