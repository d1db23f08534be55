// The sweep's judge must itself catch what it is there to catch.
#include <gtest/gtest.h>

#include "support/result_codes.h"
#include "verdict.h"

namespace reliability {
namespace {

// Tests the judge in two layers. Hand-made path lists go through IsSubsequence and LacksAtMostOne,
// compared with one shared three-path list. Then whole Outcome values go through Judge: an intact
// one that must be accepted, and spoiled ones that must each be reported. empty_stands_in is
// handed straight to the function under test, so one list can pass with it and fail without it.
struct SubsequenceCase {
    Paths handed_out;
    bool empty_stands_in;
    bool expected;
};

const Paths FAULT_FREE = {u"C:\\A", u"C:\\B", u"C:\\C"};

TEST(SweepJudge, SubsequencesKeepOrderAndLoseNothingUnnoticed) {
    const SubsequenceCase cases[] = {
        {{}, false, true},
        {{u"C:\\A", u"C:\\B", u"C:\\C"}, false, true},
        {{u"C:\\A", u"C:\\C"}, false, true},
        {{u"C:\\C", u"C:\\A"}, false, false},                // out of order
        {{u"C:\\A", u"C:\\A"}, false, false},                // one path twice
        {{u"C:\\D"}, false, false},                          // a path never stored
        {{u"C:\\A", u""}, false, false},                     // an empty path where none may be
        {{u"", u"C:\\B", u"C:\\C"}, true, true},             // an unreadable name stands in for one
        {{u"C:\\A", u"", u"", u""}, true, false},            // more paths than there were
        {{u"C:\\A", u"C:\\B", u"C:\\C", u"C:\\A"}, false, false},
    };
    for (const SubsequenceCase& c : cases)
        EXPECT_EQ(IsSubsequence(c.handed_out, FAULT_FREE, c.empty_stands_in), c.expected)
            << c.handed_out.size() << " paths, stand-in " << c.empty_stands_in;
}

TEST(SweepJudge, OneFailedCallCostsOnePathNotTheOnesAfterIt) {
    // {A} passes as a subsequence in the test above, but here it lacks two paths and must fail. An
    // empty path followed by C is two entries for three paths: one is already gone, and the
    // emptied one would be a second loss.
    const SubsequenceCase cases[] = {
        {{u"C:\\A", u"C:\\B", u"C:\\C"}, false, true},
        {{u"C:\\B", u"C:\\C"}, false, true},
        {{u"C:\\A", u"C:\\C"}, false, true},
        {{u"C:\\A", u"C:\\B"}, false, true},
        {{u"C:\\A"}, false, false},                        // the paths after the lost one lost too
        {{u"C:\\C"}, false, false},
        {{u"C:\\A", u"", u"C:\\C"}, true, true},            // one name that could not be read
        {{u"C:\\A", u"", u"C:\\C"}, false, false},
        {{u"", u"C:\\C"}, true, false},                     // emptied and lost: two paths
        {{u"C:\\A", u"C:\\B", u"C:\\C", u"C:\\C"}, false, false},  // more paths than there were
        {{u"C:\\B", u"C:\\A", u"C:\\C"}, false, false},
    };
    for (const SubsequenceCase& c : cases)
        EXPECT_EQ(LacksAtMostOne(c.handed_out, FAULT_FREE, c.empty_stands_in), c.expected)
            << ::testing::PrintToString(c.handed_out) << ", stand-in " << c.empty_stands_in;
}

// A sound fault-free enumerator run, and variations of it that break one rule each.
Outcome SoundEnumeratorRun() {
    Outcome run;
    run.loaded = true;
    run.state = 3;
    const int32_t end = static_cast<int32_t>(0x80000056u);
    // Three successes and then the end code, once for each of the two walks, to agree with the
    // three paths each walk holds.
    run.next_results = {0, 0, 0, end, 0, 0, 0, end};
    run.walks[0] = run.walks[1] = {u"C:\\A", u"C:\\B", u"C:\\C"};
    // The count must be at least 1, because the test below names the first GetDisplayName call as
    // the failed one.
    run.after.shell[static_cast<int>(emu::Api::GetDisplayName)] = 5;
    return run;
}

struct JudgeCase {
    const char* name;
    void (*spoil)(Outcome*);
};

TEST(SweepJudge, EachBrokenRuleIsFound) {
    const Scenario scenario = {"judged", Driver::Enumerator, nullptr, u"A.library-ms", nullptr, false};
    const Outcome fault_free = SoundEnumeratorRun();
    const FaultPoint display_name = {Source::Shell, emu::Api::GetDisplayName};
    // The control: if Judge also rejected the intact run, every spoiled case below would pass
    // without proving anything.
    ASSERT_TRUE(Judge(scenario, fault_free, SoundEnumeratorRun(), display_name, 1).empty());

    // Where both walks lose B and C they stay equal to each other, so only the limit on lost paths
    // can catch it. Dropping C from walks[1] alone is the reverse: one lost path is within that
    // limit, but the walks no longer match.
    const JudgeCase cases[] = {
        {"a host block left", [](Outcome* o) { o->books.host_blocks = 1; }},
        {"a COM object left", [](Outcome* o) { o->books.com_objects = 1; }},
        {"an IDList left", [](Outcome* o) { o->books.task_blocks = 1; }},
        {"a C-heap block left", [](Outcome* o) { o->books.c_blocks = 1; }},
        {"a COM initialisation left", [](Outcome* o) { o->books.com_initialisations = 1; }},
        {"a shell code passed on", [](Outcome* o) { o->init_done = static_cast<int32_t>(0x8007000Eu); }},
        {"not supported for a name failure", [](Outcome* o) { o->init_done = testing_support::ERR_NOT_SUPPORTED; }},
        {"a path changed", [](Outcome* o) { o->walks[0][1] = u"C:\\X"; }},
        {"paths differ after Reset", [](Outcome* o) { o->walks[1].pop_back(); }},
        {"a path and the one after it lost", [](Outcome* o) { o->walks[0] = o->walks[1] = {u"C:\\A"}; }},
        {"a stray trace", [](Outcome* o) { o->traces.push_back({nullptr, testing_support::ERROR_TRACE_LEVEL, testing_support::MSG_CANNOT_ALLOCATE, ""}); }},
        {"the failing call never made", [](Outcome* o) { o->after.shell[static_cast<int>(emu::Api::GetDisplayName)] = 0; }},
        {"no end of the list", [](Outcome* o) { o->walks_ended = false; }},
    };
    for (const JudgeCase& c : cases) {
        // A fresh run for each case keeps one case's damage out of the next.
        Outcome run = SoundEnumeratorRun();
        c.spoil(&run);
        EXPECT_FALSE(Judge(scenario, fault_free, run, display_name, 1).empty()) << c.name;
    }
}

}  // namespace
}  // namespace reliability
