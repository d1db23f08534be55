// Entries for table cells that have nothing to do: they read no argument and give a fixed result.
#pragma once

#include "host_interface.h"

namespace plugin {

// The type of every cell that holds one of these.
using FixedEntry = Result(HOSTCALL*)();

Result HOSTCALL ReturnZero();
Result HOSTCALL ReturnNotImplemented();
Result HOSTCALL ReturnNotSupported();
Result HOSTCALL ReturnNotInitialized();

}  // namespace plugin
