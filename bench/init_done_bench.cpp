// InitDone through the mini host against the same shell calls made by hand, on profiles of
// several shapes. Both sides start from the Libraries folder (every library is collected). The
// plug-in runs on both host heaps: the plain one (a release host's) and the accounted one (the
// tests', whose books give the host-heap calls per iteration).
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "bench_names.h"
#include "benchmarks.h"
#include "books.h"
#include "direct_shell.h"
#include "minihost/objptr_client.h"
#include "plain_heaps.h"
#include "stopwatch.h"

namespace bench {
namespace {

constexpr char16_t LIBRARIES_GUID[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";

// Host-heap calls so far; the plain heap counts none.
uint64_t Calls(const PlainHeaps& heap) { return heap.Plain() ? 0 : HostHeapCalls(); }

void PluginInitDone(benchmark::State& state, Shape shape, bool plain) {
    UseShape(shape);
    std::vector<std::u16string> expected;
    if (!DirectCollectAll(&expected)) {
        state.SkipWithError("the direct enumeration found no Libraries folder");
        return;
    }
    PlainHeaps heap(plain);
    if (!heap.Ready()) {
        state.SkipWithError("the host heap cannot turn plain: it still holds blocks");
        return;
    }
    uint64_t heap_calls = 0;
    bool checked = false;
    for (auto _ : state) {
        minihost::ObjPtrClient enumerator(TheHost(), EnumeratorClass());
        if (enumerator.Create() != 0 || enumerator.Init() != 0 || !enumerator.SetInput(LIBRARIES_GUID)) {
            state.SkipWithError("the enumerator could not be set up");
            break;
        }
        const uint64_t heap_before = Calls(heap);
        Stopwatch watch;
        watch.Start();
        const int32_t result = enumerator.InitDone();
        state.SetIterationTime(watch.Seconds());
        heap_calls += Calls(heap) - heap_before;
        if (result != 0) {
            state.SkipWithError("InitDone failed");
            break;
        }
        if (!checked) {
            // Once per run, outside the time: the plug-in hands out what the direct walk found.
            int32_t last = 0;
            if (enumerator.NextAll(&last) != expected) {
                state.SkipWithError("the plug-in's paths differ from the direct enumeration's");
                break;
            }
            checked = true;
        }
        enumerator.Close();
        enumerator.Destroy();
    }
    if (!plain)
        state.counters[HOST_HEAP_CALLS] = benchmark::Counter(static_cast<double>(heap_calls), benchmark::Counter::kAvgIterations);
    state.counters[PATHS] = static_cast<double>(expected.size());
}

void DirectInitDone(benchmark::State& state, Shape shape) {
    UseShape(shape);
    size_t found = 0;
    for (auto _ : state) {
        std::vector<std::u16string> paths;
        Stopwatch watch;
        watch.Start();
        const bool listed = DirectCollectAll(&paths);
        state.SetIterationTime(watch.Seconds());
        if (!listed) {
            state.SkipWithError("the direct enumeration found no Libraries folder");
            break;
        }
        found = paths.size();
    }
    state.counters[PATHS] = static_cast<double>(found);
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
