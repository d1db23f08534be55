// Finding the plug-in's image entry, as a host does after loading the DLL.
#pragma once

#include <string>

#include "host_abi.h"

namespace minihost {

// Windows: loads the DLL by LoadLibrary and takes the entry from the PE header's
// AddressOfEntryPoint. Elsewhere: the plug-in is linked in and the path is not used; the entry is
// the emulated runtime's start-up code. Null when the DLL cannot be loaded.
ImageEntryFn FindPluginEntry(const std::string& dll_path, std::string* error);

}  // namespace minihost
