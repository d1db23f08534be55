// The benchmark process's one mini host, with the plug-in loaded into it as the host loads it.
#pragma once

#include <string>

#include "minihost/host.h"

namespace bench {

// Made on first use and kept for the whole run: the plug-in keeps the root it was loaded with.
minihost::Host& TheHost();

// Calls the plug-in's entry with reason 100; false (with the reason) when it does not register.
bool LoadPlugin(std::string* error);

// The registered enumerator class and resolver creator (LoadPlugin must have succeeded).
const minihost::InterfaceRegistration& EnumeratorClass();

}  // namespace bench
