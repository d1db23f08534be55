// The benchmark process's one mini host, with the plug-in loaded into it as the host loads it.
#pragma once

#include <string>

#include "minihost/objptr_client.h"

namespace bench {

// Made on first use and kept for the whole run: the plug-in keeps the root it was loaded with.
minihost::Host& TheHost();

// Calls the plug-in's entry with reason 100; false (with the reason) when it does not register.
bool LoadPlugin(std::string* error);

// The registered enumerator class and resolver creator (LoadPlugin must have succeeded).
const minihost::InterfaceRegistration& EnumeratorClass();

// Creates and initialises the enumerator with the Libraries folder's GUID as its input (every
// library); false when a step fails.
bool StartAllLibraries(minihost::ObjPtrClient* enumerator);

}  // namespace bench
