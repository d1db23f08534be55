// Next against a bare SetText of the same text on the same host string. Both walk the stored
// paths round and round; at the end of the list the plug-in's walk is reset (Reset reads the input
// string's length and clears the output string) and the bare walk makes those two calls itself.
// The plug-in is called as a release host calls it (NextWalk); once more through the mini host's
// measuring thunk, to show what that check costs.
#include <benchmark/benchmark.h>

#include "bench_names.h"
#include "benchmarks.h"
#include "books.h"
#include "next_walk.h"

namespace bench {
namespace {

void Report(benchmark::State& state, uint64_t heap_calls, uint64_t shell_calls) {
    state.counters[HOST_HEAP_CALLS] = benchmark::Counter(static_cast<double>(heap_calls), benchmark::Counter::kAvgIterations);
    state.counters[SHELL_CALLS] = benchmark::Counter(static_cast<double>(shell_calls), benchmark::Counter::kAvgIterations);
}

template <typename Step>
void Walk(benchmark::State& state, Step step) {
    NextWalk walk;
    if (!walk.Prepare()) {
        state.SkipWithError("the enumerator could not be set up");
        return;
    }
    const uint64_t heap_before = HostHeapCalls();
    const uint64_t shell_before = ShellCalls();
    for (auto _ : state) step(walk);
    Report(state, HostHeapCalls() - heap_before, ShellCalls() - shell_before);
    if (walk.Output().empty()) state.SkipWithError("nothing was handed out");
}

void PluginNext(benchmark::State& state) {
    Walk(state, [](NextWalk& walk) {
        if (walk.Next() < 0) {
            walk.Reset();
            walk.Next();
        }
    });
}

void MeasuredNext(benchmark::State& state) {
    Walk(state, [](NextWalk& walk) {
        if (walk.MeasuredNext() < 0) {
            walk.Reset();
            walk.MeasuredNext();
        }
    });
}

void BareSetText(benchmark::State& state) {
    Walk(state, [](NextWalk& walk) { walk.BareStep(); });
}

}  // namespace

void RegisterNext() {
    benchmark::RegisterBenchmark(NextRun(PLUGIN).c_str(), PluginNext)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(NextRun(MEASURED).c_str(), MeasuredNext)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(NextRun(SET_TEXT).c_str(), BareSetText)->Unit(benchmark::kNanosecond);
}

}  // namespace bench
