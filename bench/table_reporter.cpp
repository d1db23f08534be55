/*
 * Each benchmark run passes through ReportRuns: it becomes a Measured, gets its line on standard
 * error, and is stored under its name whether it passed or failed.
 */
#include "table_reporter.h"

#include <cstdio>

namespace bench {

// False would make the library skip the benchmarks.
bool TableReporter::ReportContext(const Context&) { return true; }

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration) continue;  // repetitions' aggregates are not tabled
        Measured measured;
        measured.failed = run.error_occurred;
        measured.error = run.error_message;
        // The accumulated time covers all iterations: 0.5 s over 1000 gives 0.0005, printed as
        // 500.000 us.
        if (run.iterations > 0) measured.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        for (const auto& counter : run.counters) measured.counters[counter.first] = counter.second.value;
        // The registered name, without the suffix that manual timing adds.
        const std::string name = run.run_name.function_name;
        if (measured.failed) {
            failed_ = true;
            std::fprintf(stderr, "  %-36s FAILED: %s\n", name.c_str(), measured.error.c_str());
        } else {
            std::fprintf(stderr, "  %-36s %10.3f us  (%lld iterations)\n", name.c_str(), measured.seconds * 1e6,
                         static_cast<long long>(run.iterations));
        }
        // A repeated name overwrites the earlier run, yet failed_ stays set.
        results_[name] = measured;
    }
}

}  // namespace bench
