// The benchmark program: loads the plug-in into the mini host, runs every benchmark and prints the
// table. Google Benchmark's own flags apply (--benchmark_filter, --benchmark_min_time, ...); one of
// ours: --dll=PATH, the win32 build's shell_libraries.dll, for its size and imports.
// Exits non-zero when the plug-in cannot be loaded or a benchmark failed to run.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_host.h"
#include "benchmarks.h"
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
    bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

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
    if (com) CoUninitialize();
    return reporter.AnyFailed() ? 1 : 0;
}
