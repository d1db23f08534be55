// What one benchmark run measured, by run name, as the table reads it.
#pragma once

#include <map>
#include <string>

namespace bench {

struct Measured {
    double seconds = 0;                       // per iteration
    std::map<std::string, double> counters;   // per iteration where the counter says so
    bool failed = false;
    std::string error;
};

using Results = std::map<std::string, Measured>;

}  // namespace bench
