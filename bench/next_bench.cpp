// Next against a bare SetText of the same text on the same host string. Both walk the stored
// paths round and round; at the end of the list the plug-in's walk is reset (Reset reads the input
// string's length and clears the output string) and the bare walk makes those two calls itself.
// The plug-in is called as a release host calls it (NextWalk); once more through the mini host's
// measuring thunk, to show what that check costs.
#include <benchmark/benchmark.h>

#include "bench_names.h"
#include "benchmarks.h"
#include "books.h"
#include "checks.h"
#include "next_walk.h"

namespace bench {
namespace {

void Report(benchmark::State& state, uint64_t heap_calls, uint64_t shell_calls) {
    state.counters[HOST_HEAP_CALLS] = benchmark::Counter(static_cast<double>(heap_calls), benchmark::Counter::kAvgIterations);
    state.counters[SHELL_CALLS] = benchmark::Counter(static_cast<double>(shell_calls), benchmark::Counter::kAvgIterations);
}

// Each step hands out the next path, round and round: after n steps the output holds path n - 1.
template <typename Step>
void Walk(benchmark::State& state, Step step) {
    std::string failed;
    {
        NextWalk walk;
        failed = walk.Prepare();
        if (failed.empty()) {
            const uint64_t heap_before = HostHeapCalls();
            const uint64_t shell_before = ShellCalls();
            for (auto _ : state) step(walk);
            Report(state, HostHeapCalls() - heap_before, ShellCalls() - shell_before);
            const uint64_t steps = static_cast<uint64_t>(state.iterations());
            if (steps == 0 || !walk.HandedOut(static_cast<size_t>(steps - 1)))
                failed = "after " + std::to_string(steps) + " steps the output is not the path the walk was at";
        }
    }
    // With the walk's enumerator closed and destroyed.
    if (failed.empty()) failed = Unbalanced();
    if (!failed.empty()) state.SkipWithError(failed.c_str());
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
