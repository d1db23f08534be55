// The sizes every measurement runs at and the names of its runs, shared by the benchmarks that
// register them and the table that pairs them up.
#pragma once

#include <string>
#include <vector>

#include "shapes.h"

namespace bench {

// The sides of a comparison.
constexpr char PLUGIN[] = "plugin";
constexpr char PLAIN[] = "plugin-plain";          // InitDone on the plain host heap (a release host's)
constexpr char ACCOUNTED[] = "plugin-accounted";  // InitDone on the accounted host heap (the tests')
constexpr char MEASURED[] = "plugin-measured";    // Next through the mini host's measuring thunk
constexpr char DIRECT[] = "direct";               // the same shell calls made by hand
constexpr char SET_TEXT[] = "SetText";            // the host string's own method, called bare

// Counters that the runs report per iteration.
constexpr char HOST_HEAP_CALLS[] = "host_heap_calls";
constexpr char SHELL_CALLS[] = "shell_calls";
constexpr char PATHS[] = "paths";

// InitDone: the profiles compared with the direct enumeration, those whose host-heap calls are set
// against the growth rule, pairs of sizes n and 10n for the scaling, and the two series of the
// scaling plot (one library of more and more folders, more and more libraries of 10 folders).
const std::vector<Shape>& InitDoneShapes();
const std::vector<Shape>& HeapRuleShapes();
struct ShapeScaling {
    Shape n, ten_n;
};
const std::vector<ShapeScaling>& InitDoneScaling();
const std::vector<std::vector<Shape>>& PlotSeries();
std::vector<Shape> AllInitDoneShapes();  // every shape above, once each

// FindLibraryIdList: children of the Libraries folder, the match last.
const std::vector<int>& LookupSizes();
struct SizeScaling {
    int n, ten_n;
};
const std::vector<SizeScaling>& LookupScaling();
std::vector<int> AllLookupSizes();

// libfolders check: libraries of one folder each.
const std::vector<SizeScaling>& CheckScaling();

// Next walks the paths of this profile round and round.
constexpr Shape NEXT_SHAPE = {1, 1000};

std::string InitDoneRun(const char* side, Shape shape);  // "InitDone/plugin-plain/4x2"
std::string LookupRun(const char* side, int children);   // "FindLibraryIdList/direct/5000"
std::string NextRun(const char* side);                   // "Next/SetText"
std::string CheckRun(int libraries);                     // "check/3000"

}  // namespace bench
