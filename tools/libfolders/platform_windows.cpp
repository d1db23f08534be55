#include "platform.h"

#include "minihost/plugin_image.h"

bool UseProfileDirectory(const std::string&, std::string* error) {
    *error = "--profile serves the emulated shell only; on Windows the user's own libraries are used";
    return false;
}

// shell_libraries.dll is looked for beside the program.
minihost::ImageEntryFn FindEntry(const char* program_path, std::string* error) {
    std::string path = program_path;
    const size_t slash = path.find_last_of("\\/");
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "shell_libraries.dll";
    return minihost::FindPluginEntry(path, error);
}
