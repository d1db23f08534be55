// Entries of the external table: entry N jumps to position N of the method table found in word 0
// of the object passed first, leaving the caller's arguments on the stack exactly as they came.
#pragma once

#include "host_interface.h"

namespace plugin {

constexpr int FORWARDING_ENTRY_COUNT = 10;

// The forwarding entry for method position n (0 to 9).
HostEntry ForwardingEntry(int n);

}  // namespace plugin
