// What --profile DIR is held to beyond what the emulation's reader refuses: a path that is no
// directory, names that are near misses of those the reader takes (which it would pass over in
// silence), and a user's name or profile folder that no Windows has.
#pragma once

#include <string>

#include "emu_machine.h"

namespace libfolders {

// Before the directory is read: false with the message.
bool CheckProfileDirectory(const std::string& directory, std::string* error);
// After: the settings of profile.txt that the reader takes as they are.
bool CheckProfileSettings(const std::string& directory, const emu::Profile& profile, std::string* error);

}  // namespace libfolders
