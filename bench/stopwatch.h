// Times exactly the part of an iteration that is measured; set-up and tear-down stay outside.
#pragma once

#include <chrono>

namespace bench {

class Stopwatch {
public:
    void Start() { started_ = Clock::now(); }
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started_;
};

}  // namespace bench
