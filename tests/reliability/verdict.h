// Judges one run of a scenario with a failed call against the fault-free run: the books, the
// result of every step against what the failure rules allow for that failure, the traces, and
// every path or name handed out.
#pragma once

#include <string>
#include <vector>

#include "scenario.h"

namespace reliability {

// Problems of a run by itself: books left unbalanced, traces that are no message of the plug-in.
std::vector<std::string> BookProblems(const Outcome& run);

// Everything wrong with `run`, in which the k-th call of `point` failed; empty when it is sound.
std::vector<std::string> Judge(const Scenario& scenario, const Outcome& fault_free, const Outcome& run,
                               const FaultPoint& point, unsigned long k);

// True when `handed_out` is a subsequence of `fault_free`; with `empty_stands_in`, an empty path
// may stand in for any one path (a name or a copy that could not be had).
bool IsSubsequence(const Paths& handed_out, const Paths& fault_free, bool empty_stands_in);

// True when `handed_out` is `fault_free` with at most one path left out (or, with
// `empty_stands_in`, emptied): what one failed call may cost a library that goes on.
bool LacksAtMostOne(const Paths& handed_out, const Paths& fault_free, bool empty_stands_in);

}  // namespace reliability
