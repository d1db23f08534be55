// FindLibraryIdList against a direct walk that compares the children's parsing names, on a
// Libraries folder of n libraries whose match is the last child enumerated.
#include <benchmark/benchmark.h>

#include "bench_names.h"
#include "benchmarks.h"
#include "direct_shell.h"
#include "shell/library_lookup.h"
#include "stopwatch.h"

namespace bench {
namespace {

using Finder = PIDLIST_ABSOLUTE (*)(const WCHAR* name);

PIDLIST_ABSOLUTE PluginFind(const WCHAR* name) {
    PIDLIST_ABSOLUTE found = nullptr;
    return plugin::FindLibraryIdList(name, &found) ? found : nullptr;
}

void Lookup(benchmark::State& state, int children, Finder find) {
    UseShape({children, 0});
    const std::u16string name = LibraryName(children - 1);
    PIDLIST_ABSOLUTE expected = DirectFind(name.c_str());
    if (expected == nullptr) {
        state.SkipWithError("the direct walk did not find the last library");
        return;
    }
    for (auto _ : state) {
        Stopwatch watch;
        watch.Start();
        PIDLIST_ABSOLUTE found = find(name.c_str());
        state.SetIterationTime(watch.Seconds());
        const bool same = found != nullptr && ILIsEqual(found, expected);
        ILFree(found);
        if (!same) {
            state.SkipWithError("the list found differs from the direct walk's");
            break;
        }
    }
    ILFree(expected);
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
