// The emulated machine that libfolders runs on (linux build only): every profile it installs goes
// through here, so that the recorder knows the UI language and where the library files came from.
#pragma once

#include "emu_machine.h"

namespace libfolders {

// Installs the profile. The built-in one (`built_in`) has libraries that came from no file: the
// recorder is then given each as the description file Windows would write for it.
void UseEmulatedProfile(const emu::Profile& profile, bool built_in = false);

}  // namespace libfolders
