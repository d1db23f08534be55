// A Google Benchmark reporter that keeps every run for the table and prints one progress line per
// run on standard error.
#pragma once

#include <benchmark/benchmark.h>

#include "results.h"

namespace bench {

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    const Results& Kept() const { return results_; }
    bool AnyFailed() const { return failed_; }

private:
    Results results_;
    bool failed_ = false;
};

}  // namespace bench
