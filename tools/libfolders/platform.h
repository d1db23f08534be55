// What differs between running on Linux (the emulated Windows, plug-in linked in) and on Windows
// (the real shell, shell_libraries.dll beside the program). The recording's own system calls are
// recording/machine.h.
#pragma once

#include <string>
#include <vector>

#include "minihost/host_abi.h"

// Applies --profile DIR; false (with a message) when the directory cannot be used or when the
// platform has no profiles.
bool UseProfileDirectory(const std::string& directory, std::string* error);

// The plug-in's image entry, or null with a message.
minihost::ImageEntryFn FindEntry(std::string* error);

// Why the Libraries folder's child of this name cannot be loaded, in the words of what read its
// file, or empty where nothing says more than the shell's result code (the real shell).
std::string LoadProblem(const std::u16string& name);

// When the shell shows the English names for want of the UI language's own (the emulated shell's
// table holds no row for it): a sentence naming the language's tag. Empty otherwise, and always on
// Windows, whose shell names everything in its own language.
std::string LanguageNote();
