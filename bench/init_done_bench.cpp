// InitDone through the mini host against the same shell calls made by hand, on profiles of
// several shapes. Both sides start from the Libraries folder (every library is collected). The
// plug-in runs on both host heaps: the plain one (a release host's) and the accounted one (the
// tests', whose books give the host-heap calls per iteration). Each run starts with the check of
// its shape (CheckInitDone) and ends with the books; one that does not check out gives no time.
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "bench_names.h"
#include "benchmarks.h"
#include "books.h"
#include "checks.h"
#include "direct_shell.h"
#include "minihost/objptr_client.h"
#include "plain_heaps.h"
#include "stopwatch.h"

namespace bench {
namespace {

// Host-heap calls so far; the plain heap counts none.
uint64_t Calls(const PlainHeaps& heap) { return heap.Plain() ? 0 : HostHeapCalls(); }

// The timed InitDone runs on the shape; empty when each ran and the first handed out `expected`.
std::string TimeInitDone(benchmark::State& state, const PlainHeaps& heap, const std::vector<std::u16string>& expected,
                         uint64_t* heap_calls) {
    bool compared = false;
    for (auto _ : state) {
        minihost::ObjPtrClient enumerator(TheHost(), EnumeratorClass());
        if (!StartAllLibraries(&enumerator)) return "the enumerator could not be set up";
        const uint64_t heap_before = Calls(heap);
        Stopwatch watch;
        watch.Start();
        const int32_t result = enumerator.InitDone();
        state.SetIterationTime(watch.Seconds());
        *heap_calls += Calls(heap) - heap_before;
        if (result != 0) return "InitDone failed";
        if (!compared) {
            // Once per run, outside the time: the plug-in hands out what the direct walk found.
            int32_t last = 0;
            const std::string differ = PathsDiffer(enumerator.NextAll(&last), expected);
            if (!differ.empty()) return differ;
            compared = true;
        }
        if (enumerator.Close() != 0) return "Close failed";
    }
    return "";
}

void PluginInitDone(benchmark::State& state, Shape shape, bool plain) {
    const std::vector<std::u16string>* expected = nullptr;
    std::string failed = CheckInitDone(shape, &expected);
    uint64_t heap_calls = 0;
    if (failed.empty()) {
        UseShape(shape);
        PlainHeaps heap(plain);
        failed = heap.Ready() ? TimeInitDone(state, heap, *expected, &heap_calls)
                              : "the host heap cannot turn plain: it still holds blocks";
    }
    // With the run's objects gone and the heaps accounted again.
    if (failed.empty()) failed = Unbalanced();
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    if (!plain)
        state.counters[HOST_HEAP_CALLS] = benchmark::Counter(static_cast<double>(heap_calls), benchmark::Counter::kAvgIterations);
    state.counters[PATHS] = static_cast<double>(expected->size());
}

void DirectInitDone(benchmark::State& state, Shape shape) {
    const std::vector<std::u16string>* expected = nullptr;
    std::string failed = CheckInitDone(shape, &expected);
    if (failed.empty()) {
        UseShape(shape);
        for (auto _ : state) {
            std::vector<std::u16string> paths;
            Stopwatch watch;
            watch.Start();
            const bool listed = DirectCollectAll(&paths);
            state.SetIterationTime(watch.Seconds());
            failed = listed ? PathsDiffer(paths, *expected) : "the direct enumeration found no Libraries folder";
            if (!failed.empty()) break;
        }
    }
    if (failed.empty()) failed = Unbalanced();
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    state.counters[PATHS] = static_cast<double>(expected->size());
}

void Register(const std::string& name, void (*run)(benchmark::State&, Shape, bool), Shape shape, bool plain) {
    benchmark::RegisterBenchmark(name.c_str(), run, shape, plain)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

void RegisterInitDone() {
    for (const Shape& shape : AllInitDoneShapes()) {
        Register(InitDoneRun(PLAIN, shape), PluginInitDone, shape, true);
        Register(InitDoneRun(ACCOUNTED, shape), PluginInitDone, shape, false);
        benchmark::RegisterBenchmark(InitDoneRun(DIRECT, shape).c_str(), DirectInitDone, shape)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace bench
