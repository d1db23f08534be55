// Registration of each group of benchmarks with Google Benchmark.
#pragma once

namespace bench {

void RegisterInitDone();
void RegisterNext();
void RegisterLookup();
void RegisterCheck();

}  // namespace bench
