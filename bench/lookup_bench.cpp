// FindLibraryIdList against a direct walk that compares the children's parsing names, on a
// Libraries folder of n libraries whose match is the last child enumerated.
#include <benchmark/benchmark.h>

#include "bench_names.h"
#include "benchmarks.h"
#include "checks.h"
#include "direct_shell.h"
#include "shell/holders.h"
#include "shell/library_lookup.h"
#include "stopwatch.h"

namespace bench {
namespace {

using Finder = PIDLIST_ABSOLUTE (*)(const WCHAR* name);

// Gives the plug-in's bool-and-out-parameter call the same signature as DirectFind, so that
// TimeLookup can run either one as a Finder. A false result becomes null, which the loop reports
// as a difference.
PIDLIST_ABSOLUTE PluginFind(const WCHAR* name) {
    PIDLIST_ABSOLUTE found = nullptr;
    return plugin::FindLibraryIdList(name, &found) ? found : nullptr;
}

std::string TimeLookup(benchmark::State& state, const std::u16string& name, Finder find) {
    const plugin::AbsoluteIdList expected(DirectFind(name.c_str()));
    if (expected.Get() == nullptr) return "the direct walk did not find the last library";
    for (auto _ : state) {
        Stopwatch watch;
        watch.Start();
        const plugin::AbsoluteIdList found(find(name.c_str()));
        // The clock is read before the comparison, so neither ILIsEqual nor the destruction of
        // found counts; UseManualTime makes this the time reported.
        state.SetIterationTime(watch.Seconds());
        if (found.Get() == nullptr || !ILIsEqual(found.Get(), expected.Get()))
            return "the list found differs from the direct walk's";
    }
    return "";
}

void Lookup(benchmark::State& state, int children, Finder find) {
    std::string failed = CheckLookup(children);
    if (failed.empty()) {
        // Libraries without folders are enough for a search by name. The name sought is the last
        // one's: with 1000 children, L000999.library-ms.
        UseShape({children, 0});
        failed = TimeLookup(state, LibraryName(children - 1), find);
    }
    // Read once TimeLookup has returned and its id-list holders are destroyed; inside it they
    // would still hold their lists.
    if (failed.empty()) failed = Unbalanced();
    if (!failed.empty()) state.SkipWithError(failed.c_str());
}

}  // namespace

void RegisterLookup() {
    for (int children : AllLookupSizes()) {
        benchmark::RegisterBenchmark(LookupRun(PLUGIN, children).c_str(), Lookup, children, &PluginFind)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(LookupRun(DIRECT, children).c_str(), Lookup, children, &DirectFind)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace bench
