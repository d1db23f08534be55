// LookupByName over many children: later batches, the last one, and the child table's failures.
#include <gtest/gtest.h>

#include "resolver_scenario.h"
#include "support/numbered_libraries.h"

namespace {

using namespace testing_support;

class ResolverChildren : public ResolverScenario {};

TEST_F(ResolverChildren, MatchesInLaterBatchesAreFound) {
    UseNumberedLibraries(5000, false);
    Make();
    // Names sort in number order: 0 is in the first batch, 3000 in the second, 4999 in the last,
    // which the enumerator ends with S_FALSE.
    for (int i : {0, 2047, 2048, 3000, 4095, 4096, 4999}) {
        const Named named = RoundTrip(NumberedLibraryName(i));
        EXPECT_EQ(named.by_name, 0) << i;
        EXPECT_EQ(named.parsing_name, NumberedLibraryName(i));
    }
}

TEST_F(ResolverChildren, AChildTableThatCannotBeAllocatedIsReported) {
    Make();
    emu::FailMalloc(1);
    EXPECT_EQ(RoundTrip(u"Documents.library-ms").by_name, ERR_NOT_FOUND);
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].level, 300);
    EXPECT_EQ(traces[0].format, MSG_CANNOT_ALLOCATE);
}

TEST_F(ResolverChildren, AChildTableThatCannotGrowIsReportedAndNothingIsExamined) {
    UseNumberedLibraries(4100, false);
    Make();
    emu::FailRealloc(1);
    // L00000 is in the first batch, fetched before the failure: it is not examined.
    EXPECT_EQ(RoundTrip(NumberedLibraryName(0)).by_name, ERR_NOT_FOUND);
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].format, MSG_CANNOT_REALLOCATE);
    EXPECT_EQ(emu::CallCount(emu::Api::SHCreateItemFromIDList), 0u);
}

}  // namespace
