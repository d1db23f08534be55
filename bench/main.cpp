// The benchmark program: loads the plug-in into the mini host, runs every benchmark and prints the
// table. Google Benchmark's own flags apply (--benchmark_filter, --benchmark_min_time, ...); one of
// ours: --dll=PATH, the win32 build's shell_libraries.dll, for its size and imports, and
// --fault=NAME, a misbehaviour of the plug-in for the test that the program then refuses (ArmFault).
// Every run is checked before it is timed and its books read after (bench/checks.h). When the plug-in
// cannot be loaded or any run failed or did not check out, no table is printed: each failure is,
// with what differed, and the program exits non-zero.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_host.h"
#include "benchmarks.h"
#include "checks.h"
#include "table.h"
#include "table_reporter.h"
#include "win32.h"

namespace {

// The processors this process may run on, as nproc counts them.
int Cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string dll_path;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dll=", 6) == 0) {
            dll_path = argv[i] + 6;
        } else if (std::strncmp(argv[i], "--fault=", 8) == 0) {
            if (!bench::ArmFault(argv[i] + 8)) {
                std::fprintf(stderr, "unknown fault: %s\n", argv[i] + 8);
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }

    std::string error;
    if (!bench::LoadPlugin(&error)) {
        std::fprintf(stderr, "cannot load the plug-in: %s\n", error.c_str());
        return 1;
    }
    // The direct walks and FindLibraryIdList run on this thread, as the host's would, with COM.
    const bool com = SUCCEEDED(CoInitialize(nullptr));

    bench::RegisterInitDone();
    bench::RegisterNext();
    bench::RegisterLookup();
    bench::RegisterCheck();
    bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // What no single run accounts for: faults and leftovers after the last run's own check.
    const std::string left = bench::Unbalanced();
    if (com) CoUninitialize();
    if (reporter.AnyFailed() || !left.empty()) {
        for (const auto& run : reporter.Kept())
            if (run.second.failed) std::fprintf(stderr, "FAILED %s: %s\n", run.first.c_str(), run.second.error.c_str());
        if (!left.empty()) std::fprintf(stderr, "FAILED after the runs: %s\n", left.c_str());
        std::fprintf(stderr, "no table: a run that does not check out gives no figure\n");
        return 1;
    }

    bench::DllFacts dll;
    bench::TableContext context;
    context.cores = Cores();
    if (dll_path.empty()) {
        context.dll_note = "not given (--dll=PATH)";
    } else if (!bench::ReadDllFacts(dll_path, &dll, &error)) {
        context.dll_note = dll_path + ": " + error;
    } else {
        context.dll_note = dll_path;
        context.dll = &dll;
    }
    bench::PrintTable(reporter.Kept(), context, stdout);
    return 0;
}
