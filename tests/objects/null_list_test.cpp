// A child of the Libraries folder whose combined list cannot be made (ILCombine finds no memory) is
// skipped by both walks: the shell is never handed a null list to make an item of.
#include <gtest/gtest.h>

#include "enumerator_scenario.h"
#include "resolver_scenario.h"

namespace {

using namespace testing_support;

class NullListForEnumerator : public EnumeratorScenario {};

TEST_F(NullListForEnumerator, TheChildIsSkippedAndNoItemIsAskedForIt) {
    ASSERT_EQ(Start(u"{A302545D-DEFF-464b-ABE8-61C8648D939B}"), 0);
    const size_t all_paths = Walk().size();
    Finish();
    const unsigned long items_made = emu::CallCount(emu::Api::SHCreateItemFromIDList);
    ASSERT_GT(items_made, 1u);

    emu::Reset();
    ASSERT_TRUE(emu::FailCall(emu::Api::ILCombine, 1, E_OUTOFMEMORY));
    ASSERT_EQ(Start(u"{A302545D-DEFF-464b-ABE8-61C8648D939B}"), 0);
    EXPECT_LT(Walk().size(), all_paths) << "the first library's folders are missing";
    EXPECT_EQ(emu::CallCount(emu::Api::SHCreateItemFromIDList), items_made - 1);
    Finish();
}

class NullListForLookup : public ResolverScenario {};

TEST_F(NullListForLookup, TheChildIsSkippedAndTheOthersAreStillCompared) {
    Make();
    EXPECT_EQ(RoundTrip(u"NoSuch.library-ms").by_name, ERR_NOT_FOUND);
    const unsigned long children = emu::CallCount(emu::Api::SHCreateItemFromIDList);
    ASSERT_GT(children, 1u);

    emu::Reset();
    ASSERT_TRUE(emu::FailCall(emu::Api::ILCombine, 1, E_OUTOFMEMORY));
    // Documents is the first child: without its list it cannot match; every other child is compared.
    EXPECT_EQ(RoundTrip(u"Documents.library-ms").by_name, ERR_NOT_FOUND);
    EXPECT_EQ(emu::CallCount(emu::Api::SHCreateItemFromIDList), children - 1);
    EXPECT_EQ(RoundTrip(u"Music.library-ms").by_name, 0);
}

}  // namespace
