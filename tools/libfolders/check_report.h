// The verdict of `check`: one line per comparison, then the counts alone on the last line.
#pragma once

#include <cstdio>
#include <string>

namespace libfolders {

class CheckReport {
public:
    explicit CheckReport(std::FILE* out) : out_(out) {}

    // A line that is no check: what the machine is like, or why some checks do not apply.
    void Note(const std::string& text);
    // "ok   WHAT: ANSWER", or "FAIL WHAT: plug-in ANSWER | shell EXPECTED" (with `source` in place
    // of "shell" where the expectation comes from elsewhere); gives `ok`.
    bool Line(bool ok, const std::string& what, const std::string& answer, const std::string& expected,
              const char* source = "shell");

    int Passed() const { return passed_; }
    int Failed() const { return failed_; }
    // Prints "N passed, M failed"; the exit status: 0, or 1 when any check failed.
    int Finish();

private:
    std::FILE* out_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace libfolders
