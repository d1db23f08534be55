#include "platform.h"

#include "emu_profile.h"
#include "minihost/plugin_image.h"

bool UseProfileDirectory(const std::string& directory, std::string* error) {
    return emu::UseProfileDirectory(directory, error);
}

minihost::ImageEntryFn FindEntry(const char*, std::string* error) {
    return minihost::FindPluginEntry("shell_libraries.dll", error);
}
