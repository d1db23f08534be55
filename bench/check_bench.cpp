// `libfolders check` on a Libraries folder of n libraries of one folder each, whole: the tool's
// reading of the shell, every comparison through the plug-in's tables, the books. A run whose
// verdict has a failed line is an error, not a time.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_host.h"
#include "bench_names.h"
#include "benchmarks.h"
#include "checks.h"
#include "libfolders/check/check.h"
#include "shapes.h"
#include "stopwatch.h"

namespace bench {
namespace {

void Check(benchmark::State& state, int libraries) {
    UseShape({libraries, 1});
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::string failed = sink == nullptr ? "cannot open /dev/null" : "";
    for (auto _ : state) {
        if (!failed.empty()) break;
        libfolders::CheckReport report(sink, false);
        Stopwatch watch;
        watch.Start();
        libfolders::RunChecks(TheHost(), report);
        state.SetIterationTime(watch.Seconds());
        if (report.Failed() != 0 || report.Passed() == 0)
            failed = "check gave " + std::to_string(report.Failed()) + " failed and " +
                     std::to_string(report.Passed()) + " passed lines";
    }
    if (sink != nullptr) std::fclose(sink);
    if (failed.empty()) failed = Unbalanced();
    if (!failed.empty()) state.SkipWithError(failed.c_str());
}

}  // namespace

void RegisterCheck() {
    for (const SizeScaling& pair : CheckScaling())
        for (int libraries : {pair.n, pair.ten_n})
            benchmark::RegisterBenchmark(CheckRun(libraries).c_str(), Check, libraries)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
