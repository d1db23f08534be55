// The verdict of `check`: one line per comparison, then the counts alone on the last line.
#pragma once

#include <cstdio>
#include <string>

namespace libfolders {

class CheckReport {
public:
    // `show_passes` false leaves the ok lines out (the counts still include them).
    explicit CheckReport(std::FILE* out, bool show_passes = true) : out_(out), show_passes_(show_passes) {}

    // A line that is no check: what the machine is like, or why some checks do not apply.
    void Note(const std::string& text);
    // "ok   WHAT: ANSWER", or "FAIL WHAT: plug-in ANSWER | shell EXPECTED" (with `source` in place
    // of "shell" where the expectation comes from elsewhere, and `subject` in place of "plug-in"
    // where the answer does); gives `ok`.
    bool Line(bool ok, const std::string& what, const std::string& answer, const std::string& expected,
              const char* source = "shell", const char* subject = "plug-in");

    int Passed() const { return passed_; }
    int Failed() const { return failed_; }
    // Prints "N passed, M failed"; the exit status: 0, or 1 when any check failed.
    int Finish();

private:
    std::FILE* out_;
    bool show_passes_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace libfolders
