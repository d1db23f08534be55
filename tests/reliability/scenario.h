// One scenario of the sweep, run from a fresh host and namespace: the main job through an
// enumerator, or a lookup through a LibraryResolver, driven as the host does, with everything it
// handed out and every book read at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fault_points.h"
#include "minihost/trace_log.h"
#include "windows_emulated.h"

namespace reliability {

enum class Driver { Enumerator, ResolverByName, ResolverByIdList };

struct Scenario {
    const char* name;
    Driver driver;
    void (*profile)();                  // installs the namespace; null keeps the built-in profile
    std::u16string text;                // the enumerator's input, or the name to look up
    const KNOWNFOLDERID* named_folder;  // ResolverByIdList: whose IDList is named
    bool ensure_manager;                // resolvers: EnsureManager before the lookup, as a host may
};

// What a run must have given back when it is over: all zero.
struct Books {
    size_t host_blocks, host_bad_frees, open_strings;
    size_t com_objects, task_blocks, task_bad_frees, c_blocks;
    long com_initialisations;
};

using Paths = std::vector<std::u16string>;

struct Outcome {
    bool loaded = false;  // the plug-in accepted the load call
    // Enumerator: the result of every step; both walks (before and after Reset).
    int32_t create = 0, init = 0, init_done = 0, state_result = 0, reset = 0, close = 0, destroy = 0;
    uint32_t state = 0;  // after the first walk
    std::vector<int32_t> next_results;
    Paths walks[2];
    bool walks_ended = true;  // each walk reached ERR_END_OF_LIST within its bound
    // Resolver.
    bool created = false;
    int32_t ensure = 0, lookup = 0, dispose = 0;
    bool outputs_untouched = false;     // the lookup left its outputs as the caller set them
    bool list_null = false;             // LookupByName's output was set to null
    std::vector<uint8_t> id_list;       // LookupByName's list, byte for byte
    std::u16string parsing_name, display_name;
    // Both.
    std::vector<minihost::TraceRecord> traces;
    Books books{};
    CallSnapshot before, after;  // call counts around the plug-in's part of the run
};

// Installs the scenario's namespace once; every run then starts from a fresh host with the
// plug-in loaded anew. The emulation's books are read as what each run added, so one run's
// leftovers cannot be blamed on the next.
class ScenarioRunner {
public:
    explicit ScenarioRunner(const Scenario& scenario);
    // With a point, its k-th call (counted from the start of the plug-in's part) fails.
    Outcome Run(const FaultPoint* point = nullptr, unsigned long k = 0);

private:
    const Scenario& scenario_;
};

}  // namespace reliability
