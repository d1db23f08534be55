#include "platform.h"

#include "emu_profile.h"
#include "minihost/plugin_image.h"

bool UseProfileDirectory(const std::string& directory, std::string* error) {
    if (emu::UseProfileDirectory(directory)) return true;
    *error = "cannot read the library descriptions in " + directory;
    return false;
}

minihost::ImageEntryFn FindEntry(const char*, std::string* error) {
    return minihost::FindPluginEntry("shell_libraries.dll", error);
}
