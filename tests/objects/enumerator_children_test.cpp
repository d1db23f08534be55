// Many children of the Libraries folder: the batches of 2048, the scratch table's growth, and its
// allocation failures.
#include <gtest/gtest.h>

#include <set>

#include "enumerator_scenario.h"
#include "support/numbered_libraries.h"

namespace {

using namespace testing_support;

struct ChildCase {
    int children;
    std::vector<size_t> realloc_sizes;
};

class ManyChildren : public EnumeratorScenario, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ManyChildren, EveryChildIsCollectedWithTheTableGrownByTheRule) {
    const ChildCase c = GetParam();
    UseNumberedLibraries(c.children);
    ASSERT_EQ(Start(LIBRARIES_GUID), 0);
    const Paths paths = Walk();
    ASSERT_EQ(paths.size(), static_cast<size_t>(c.children));
    // Every library's one folder, each once.
    std::set<std::u16string> distinct(paths.begin(), paths.end());
    EXPECT_EQ(distinct.size(), paths.size());
    // One walk of the Libraries folder: its child table is allocated once, before the first batch,
    // and every growth after that is a reallocation of the same table.
    constexpr unsigned long WALKS = 1;
    EXPECT_EQ(emu::CHeap().mallocs, WALKS);
    EXPECT_EQ(emu::CHeap().realloc_sizes, c.realloc_sizes);
    Finish();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ManyChildren,
                         ::testing::Values(ChildCase{5, {}}, ChildCase{2048, {}}, ChildCase{2049, {}},
                                           ChildCase{4096, {32768}}, ChildCase{6144, {32768, 40960}},
                                           ChildCase{6145, {32768, 40960}}));

TEST_F(EnumeratorScenario, AScratchTableThatCannotBeAllocatedIsReported) {
    emu::FailMalloc(1);
    ASSERT_EQ(Start(LIBRARIES_GUID), 0);
    EXPECT_TRUE(Walk().empty());
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].level, 300);
    EXPECT_EQ(traces[0].format, MSG_CANNOT_ALLOCATE);
    Finish();
}

TEST_F(EnumeratorScenario, AScratchTableThatCannotGrowIsReportedAndItsChildrenFreed) {
    UseNumberedLibraries(4100);
    emu::FailRealloc(1);
    ASSERT_EQ(Start(LIBRARIES_GUID), 0);
    EXPECT_TRUE(Walk().empty()) << "children fetched before the failure are not used";
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].format, MSG_CANNOT_REALLOCATE);
    Finish();
}

}  // namespace
