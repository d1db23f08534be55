// A Libraries folder whose IEnumIDList misbehaves as a faulty shell extension's may: it reports
// more entries than it was asked for, or answers S_OK with nothing fetched. Both walks of the
// folder (the enumerator's and LookupByName's) end, with every child once and every book balanced.
#include <gtest/gtest.h>

#include <set>

#include "enumerator_scenario.h"
#include "resolver_scenario.h"
#include "support/numbered_libraries.h"

namespace {

using namespace testing_support;
using emu::EnumNextFault;

// What the fixture's enumerator answers when asked straight for one batch of 2048.
struct Answer {
    HRESULT result;
    ULONG fetched;
};

class FaultyFixture : public ShellScenario {};

// The knob itself: without these answers the tests below would prove nothing.
TEST_F(FaultyFixture, TheEnumeratorAnswersAsTheFaultSays) {
    struct Case {
        EnumNextFault fault;
        int libraries;
        std::vector<Answer> answers;
    };
    for (const Case& c : {Case{EnumNextFault::None, 2048, {{S_OK, 2048}, {S_FALSE, 0}}},
                          Case{EnumNextFault::ReportsOneMore, 2048, {{S_OK, 2049}, {S_FALSE, 0}}},
                          Case{EnumNextFault::AlwaysOk, 5, {{S_OK, 5}, {S_OK, 0}, {S_OK, 0}}}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        UseNumberedLibraries(c.libraries);
        emu::SetEnumNextFault(c.fault);
        PIDLIST_ABSOLUTE list = nullptr;
        ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &list), S_OK);
        IShellFolder* folder = nullptr;
        ASSERT_EQ(SHBindToObject(nullptr, list, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)), S_OK);
        IEnumIDList* children = nullptr;
        folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &children);
        ASSERT_NE(children, nullptr);
        std::vector<PITEMID_CHILD> batch(4096, nullptr);
        for (const Answer& expected : c.answers) {
            ULONG fetched = 0;
            EXPECT_EQ(children->Next(2048, batch.data(), &fetched), expected.result);
            EXPECT_EQ(fetched, expected.fetched);
            for (ULONG i = 0; i < fetched && i < 2048; ++i) ILFree(batch[i]);
        }
        children->Release();
        folder->Release();
        ILFree(list);
    }
}

struct FaultCase {
    EnumNextFault fault;
    int libraries;
    unsigned long next_calls;  // the walk's IEnumIDList::Next calls
};

// ReportsOneMore with a full first batch: unguarded, entry 2048 (never written) would be taken as
// a child. AlwaysOk: unguarded, the walk would ask for ever.
const FaultCase FAULT_CASES[] = {
    {EnumNextFault::ReportsOneMore, 2048, 2},
    {EnumNextFault::ReportsOneMore, 4097, 3},
    {EnumNextFault::AlwaysOk, 5, 2},
    {EnumNextFault::AlwaysOk, 2049, 3},
};

class MisbehavingForEnumerator : public EnumeratorScenario, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MisbehavingForEnumerator, EveryLibraryIsCollectedOnceAndTheWalkEnds) {
    const FaultCase c = GetParam();
    UseNumberedLibraries(c.libraries);
    emu::SetEnumNextFault(c.fault);
    ASSERT_EQ(Start(LIBRARIES_GUID), 0);
    const Paths paths = Walk();
    EXPECT_EQ(paths.size(), static_cast<size_t>(c.libraries));
    EXPECT_EQ(std::set<std::u16string>(paths.begin(), paths.end()).size(), paths.size());
    EXPECT_EQ(emu::CallCount(emu::Api::Next), c.next_calls);
    Finish();
}

INSTANTIATE_TEST_SUITE_P(Faults, MisbehavingForEnumerator, ::testing::ValuesIn(FAULT_CASES));

class MisbehavingForLookup : public ResolverScenario, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MisbehavingForLookup, TheLastLibraryIsFoundAndAMissingNameIsNot) {
    const FaultCase c = GetParam();
    UseNumberedLibraries(c.libraries);
    emu::SetEnumNextFault(c.fault);
    Make();
    const Named last = RoundTrip(NumberedLibraryName(c.libraries - 1));
    EXPECT_EQ(last.by_name, 0);
    EXPECT_EQ(last.parsing_name, NumberedLibraryName(c.libraries - 1));
    EXPECT_EQ(RoundTrip(NumberedLibraryName(c.libraries)).by_name, ERR_NOT_FOUND);
}

INSTANTIATE_TEST_SUITE_P(Faults, MisbehavingForLookup, ::testing::ValuesIn(FAULT_CASES));

}  // namespace
