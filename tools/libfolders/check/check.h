// `libfolders check`: the plug-in, driven through its registered tables, held against what the
// shell of this machine says itself.
#pragma once

#include "check_report.h"
#include "minihost/host.h"

namespace libfolders {

// Runs every comparison on a host that has loaded the plug-in and holds none of its objects;
// the host's books are part of the verdict, and protocol faults are reported and then cleared.
void RunChecks(minihost::Host& host, CheckReport& report);

}  // namespace libfolders
