// The emulation held against a recording: the same questions asked of the emulated shell, each
// answer beside the recorded one.
#pragma once

#include <string>
#include <vector>

#include "check/check_report.h"
#include "recording.h"

namespace libfolders {

// A note for each step of the machine's set-up (`set_up`, from UseRecordedMachine), then one line
// per recorded answer ("ok" or "FAIL" with both sides, compared exactly; a note for one the machine
// was set from), then one FAIL per answer the emulation gives that the recording lacks (but for one
// that describes the machine). COM must be initialised on the calling thread.
void ReplayChecks(const Recording& recorded, const std::vector<std::string>& set_up, CheckReport& report);

}  // namespace libfolders
