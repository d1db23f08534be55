/*
 * Counts each comparison, printed or not, so Finish has only to write the totals and turn them
 * into an exit status.
 */
#include "check_report.h"

#include "message_text.h"
#include "text_output.h"

namespace libfolders {

void CheckReport::Note(const std::string& text) { PrintText(out_, "note %s\n", EscapedControls(text).c_str()); }

bool CheckReport::Line(bool ok, const std::string& what, const std::string& answer, const std::string& expected,
                       const char* source, const char* subject) {
    if (ok) {
        ++passed_;
        if (show_passes_) PrintText(out_, "ok   %s: %s\n", EscapedControls(what).c_str(), EscapedControls(answer).c_str());
    } else {
        ++failed_;
        // subject and source go out unescaped, so callers must pass them without line breaks.
        PrintText(out_, "FAIL %s: %s %s | %s %s\n", EscapedControls(what).c_str(), subject,
                  EscapedControls(answer).c_str(), source, EscapedControls(expected).c_str());
    }
    return ok;
}

int CheckReport::Finish() {
    PrintText(out_, "%d passed, %d failed\n", passed_, failed_);
    std::fflush(out_);
    // With no comparisons at all the status is still 0.
    return failed_ == 0 ? 0 : 1;
}

}  // namespace libfolders
