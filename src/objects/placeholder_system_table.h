// The plug-in's own stand-in for the host's SystemTable: 82 positions with fixed results, put in
// an object's SystemTable word by its constructor until the host puts its own there.
#pragma once

#include "host/host_interface.h"

namespace plugin {

constexpr int PLACEHOLDER_POSITIONS = 82;

SystemTableWord PlaceholderSystemTable();

}  // namespace plugin
