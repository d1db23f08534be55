// What differs between running on Linux (the emulated Windows, plug-in linked in) and on Windows
// (the real shell, shell_libraries.dll beside the program).
#pragma once

#include <string>
#include <vector>

#include "minihost/host_abi.h"

// Applies --profile DIR; false (with a message) when the directory cannot be used or when the
// platform has no profiles.
bool UseProfileDirectory(const std::string& directory, std::string* error);

// The absolute IDLists of the Libraries folder's children, walked through the shell as a host
// component would; free each with FreeIdList.
bool ListLibrariesFolder(std::vector<void*>* children, std::string* error);
void FreeIdList(void* id_list);

// COM initialised on the calling thread for as long as it lives.
class ComScope {
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialized_;
};

// The plug-in's image entry, or null with a message.
minihost::ImageEntryFn FindEntry(const char* program_path, std::string* error);
