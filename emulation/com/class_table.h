// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The classes CoCreateInstance makes. Each is built beside the objects it stands in for (the shell's
// in shell/); COM only hands them out. Each returns an object with one reference, owned by the caller.
#pragma once

#include "api/shell_interfaces.h"

namespace emu {
namespace detail {

IKnownFolderManager* NewKnownFolderManager();
IShellLibrary* NewShellLibrary();

}  // namespace detail
}  // namespace emu
