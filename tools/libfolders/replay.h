// The emulation held against a recording: the same questions asked of the emulated shell, each
// answer beside the recorded one.
#pragma once

#include "check_report.h"
#include "recording.h"

namespace libfolders {

// One line per recorded answer ("ok" or "FAIL" with both sides; a note for one the machine was set
// from), then one FAIL per answer the emulation gives that the recording lacks. COM must be initialised on the calling thread.
void ReplayChecks(const Recording& recorded, CheckReport& report);

}  // namespace libfolders
