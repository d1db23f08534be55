// `check` must be able to fail: with a host that misbehaves in one way, the plug-in's answers no
// longer match the shell's and the verdict says so, with both sides on the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "libfolders/check/check.h"
#include "support/loaded_plugin.h"

namespace {

// status stays -1 when the temporary file cannot be opened, so a test that expects 0 or 1 fails
// instead of passing on nothing.
struct Verdict {
    std::vector<std::string> lines;
    int passed = 0;
    int failed = 0;
    int status = -1;
};

// The report writes into a temporary file that is then read back, so the tests see the text a user
// would. The counts come from the report itself and can be held against the lines.
Verdict RunCheck(minihost::Host& host) {
    std::FILE* out = std::tmpfile();
    Verdict verdict;
    if (out == nullptr) return verdict;
    libfolders::CheckReport report(out);
    libfolders::RunChecks(host, report);
    // Finish prints the counts line, so it must run before the file is read; that line is then the
    // last of verdict.lines.
    verdict.status = report.Finish();
    verdict.passed = report.Passed();
    verdict.failed = report.Failed();
    // A stream that was written to must be repositioned or flushed before it is read.
    std::rewind(out);
    char line[4096];
    // fgets takes at most 4095 bytes at a time: a longer line would arrive in pieces, each counted
    // as a line.
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        verdict.lines.push_back(text);
    }
    std::fclose(out);
    return verdict;
}

// The failures in the order they were printed, so the first element is the first comparison that
// failed.
std::vector<std::string> FailLines(const Verdict& verdict) {
    std::vector<std::string> fails;
    for (const std::string& line : verdict.lines)
        if (line.compare(0, 5, "FAIL ") == 0) fails.push_back(line);
    return fails;
}

// The plug-in loaded; the books are the verdict's business here (a faulty host may leave a
// string open, and the verdict must say so).
class Check : public testing_support::LoadedPlugin {
protected:
    // This replaces the base TearDown without calling it. RunChecks clears the protocol faults it
    // has reported, so after a check only later ones are seen here.
    void TearDown() override { testing_support::ExpectNoProtocolFault(host); }
};

TEST_F(Check, ASoundHostPassesAndTheLastLineCountsTheLines) {
    const Verdict verdict = RunCheck(host);
    EXPECT_EQ(verdict.status, 0);
    EXPECT_EQ(verdict.failed, 0);
    ASSERT_FALSE(verdict.lines.empty());
    int ok = 0;
    // The last line holds the counts and is left out. Writing i + 1 < size keeps an empty list
    // from wrapping, as size - 1 would.
    for (size_t i = 0; i + 1 < verdict.lines.size(); ++i) {
        const std::string& line = verdict.lines[i];
        EXPECT_TRUE(line.compare(0, 5, "ok   ") == 0 || line.compare(0, 5, "note ") == 0) << line;
        // Notes are allowed but not counted, since only comparisons raise Passed().
        ok += line.compare(0, 5, "ok   ") == 0 ? 1 : 0;
    }
    EXPECT_EQ(ok, verdict.passed);
    EXPECT_EQ(verdict.lines.back(), std::to_string(verdict.passed) + " passed, 0 failed");
    testing_support::ExpectHostBooksBalanced(host);
}

// first_failure is compared as a whole line with the first failure, while also may stand anywhere
// among them.
struct HostFault {
    const char* name;
    void (*apply)(minihost::Host& host);
    const char* first_failure;  // the first FAIL line it must cause
    const char* also;           // another FAIL line it must cause, or null
};

// The first listing is that of the first child under its name as given, so each fault shows there
// first. Without StringAssign the plug-in still gives 2 folders, but both texts are empty: the
// counts agree and the comparison fails on the texts.
const HostFault HOST_FAULTS[] = {
    {"a string object that loses one text",
     [](minihost::Host& host) { host.FailStringMethod(minihost::STR_SET_TEXT, minihost::HOST_E_FAILED, 1); },
     "FAIL list Documents.library-ms: plug-in Next 0x8000F005 a host result | shell 2 folders "
     "\"C:\\Users\\User\\Documents\", \"C:\\Users\\Public\\Documents\"", nullptr},
    {"a copy-out that hands over no text",
     [](minihost::Host& host) { host.SetCopyOut(minihost::CopyOut::ZeroUnits); },
     "FAIL list Documents.library-ms: plug-in no folders | shell 2 folders "
     "\"C:\\Users\\User\\Documents\", \"C:\\Users\\Public\\Documents\"", nullptr},
    {"a copy-out that answers a positive result",
     [](minihost::Host& host) { host.SetCopyOut(minihost::CopyOut::PositiveResult, 7); },
     "FAIL list Documents.library-ms: plug-in InitDone 0x00000007 a host result | shell 2 folders "
     "\"C:\\Users\\User\\Documents\", \"C:\\Users\\Public\\Documents\"", nullptr},
    {"a host that refuses one child string",
     [](minihost::Host& host) { host.FailCreateObject(1); },
     "FAIL list Documents.library-ms: plug-in Init 0x800000C3 ERR_INIT_FAILED | shell 2 folders "
     "\"C:\\Users\\User\\Documents\", \"C:\\Users\\Public\\Documents\"", nullptr},
    {"a host without StringAssign",
     [](minihost::Host& host) { host.LeaveUnresolved(minihost::HostFunction::StringAssign); },
     "FAIL list Documents.library-ms: plug-in 2 folders \"\", \"\" | shell 2 folders "
     "\"C:\\Users\\User\\Documents\", \"C:\\Users\\Public\\Documents\"", nullptr},
    // The enumerator keeps its input string when the second is refused; nobody closes it.
    {"a host that refuses the second child string",
     [](minihost::Host& host) { host.FailCreateObject(2); },
     "FAIL list Documents.library-ms: plug-in Init 0x800000C3 ERR_INIT_FAILED | shell 2 folders "
     "\"C:\\Users\\User\\Documents\", \"C:\\Users\\Public\\Documents\"",
     "FAIL host strings: every child string closed: plug-in 1 open | expected none"},
};

class CheckWithAFaultyHost : public Check, public ::testing::WithParamInterface<HostFault> {};

TEST_P(CheckWithAFaultyHost, FailsWithBothSidesAndExitStatus1) {
    // The fixture has already loaded the plug-in, so the fault meets the check and not the
    // loading.
    GetParam().apply(host);
    const Verdict verdict = RunCheck(host);
    EXPECT_EQ(verdict.status, 1);
    const std::vector<std::string> fails = FailLines(verdict);
    EXPECT_EQ(static_cast<int>(fails.size()), verdict.failed);
    // An assertion, because fails[0] is read next.
    ASSERT_FALSE(fails.empty());
    EXPECT_EQ(fails[0], GetParam().first_failure);
    // The host's books are compared after all lookups, so a string left open is reported late;
    // std::find compares the text, not the pointer.
    if (GetParam().also != nullptr) {
        EXPECT_NE(std::find(fails.begin(), fails.end(), GetParam().also), fails.end()) << GetParam().also;
    }
    EXPECT_EQ(verdict.lines.back(),
              std::to_string(verdict.passed) + " passed, " + std::to_string(verdict.failed) + " failed");
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckWithAFaultyHost, ::testing::ValuesIn(HOST_FAULTS),
                         [](const ::testing::TestParamInfo<HostFault>& info) {
                             // GoogleTest wants unique names without spaces, so only the letters
                             // are kept: "a host that refuses one child string" becomes
                             // "ahostthatrefusesonechildstring". Descriptions that differ only in
                             // spaces, digits or punctuation would collide.
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) name += *c;
                             return name;
                         });

}  // namespace
