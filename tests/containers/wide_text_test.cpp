// WideText on the host heap: Reserve's sizes, CopyFrom's rules, Assign, Text and destruction.
#include <gtest/gtest.h>

#include <string>

#include "containers/wide_text.h"
#include "support/loaded_plugin.h"
#include "support/result_codes.h"

namespace {

using plugin::WideText;

using testing_support::ERR_NO_HOST;

std::u16string TextOf(const WideText& text) { return std::u16string(text.Text(), text.count); }

class WideTextTest : public testing_support::LoadedPlugin {
protected:
    size_t BlockBytes(const WideText& text) { return host.GetHeap().BlockBytes(text.data); }
};

TEST_F(WideTextTest, ReserveSizes) {
    struct Case {
        uint32_t start_capacity, request;
        size_t expected_bytes;
        uint32_t expected_capacity;
    };
    // The growth adds half of the request, not half of the old capacity: the last two cases
    // start far below the request, where the two rules part.
    for (Case c : {Case{0, 5, 12, 5}, Case{10, 11, 34, 16}, Case{16, 12, 0, 16}, Case{0, 1, 4, 1},
                   Case{4, 5, 16, 7}, Case{4, 20, 62, 30}, Case{2, 9, 28, 13}}) {
        SCOPED_TRACE("capacity " + std::to_string(c.start_capacity) + " request " +
                     std::to_string(c.request));
        WideText text;
        if (c.start_capacity > 0) {
            ASSERT_EQ(text.Reserve(c.start_capacity), 0);
        }
        void* before = text.data;
        EXPECT_EQ(text.Reserve(c.request), 0);
        EXPECT_EQ(text.capacity, c.expected_capacity);
        EXPECT_EQ(text.count, 0u);
        if (c.expected_bytes == 0) {
            EXPECT_EQ(text.data, before);
        } else {
            EXPECT_EQ(BlockBytes(text), c.expected_bytes);
        }
    }
}

TEST_F(WideTextTest, ReserveOfNothingAllocatesNothing) {
    WideText text;
    EXPECT_EQ(text.Reserve(0), 0);
    EXPECT_EQ(text.data, nullptr);
    EXPECT_EQ(host.GetHeap().Books().realloc_calls + host.GetHeap().Books().alloc_calls, 0u);
}

TEST_F(WideTextTest, ReserveFailurePassesTheHostsResultAndChangesNothing) {
    WideText text(u"abc");
    void* block = text.data;
    host.GetHeap().FailAllocation(1);
    EXPECT_EQ(text.Reserve(100), minihost::HOST_E_NO_MEMORY);
    EXPECT_EQ(text.data, block);
    EXPECT_EQ(text.capacity, 3u);
    EXPECT_EQ(TextOf(text), u"abc");
}

TEST_F(WideTextTest, ConstructionAndAssignGoThroughStringAssign) {
    WideText text(u"Documents");
    EXPECT_EQ(TextOf(text), u"Documents");
    EXPECT_EQ(text.data[text.count], 0);
    text.Assign(u"C:\\Users\\Public\\Music");
    EXPECT_EQ(TextOf(text), u"C:\\Users\\Public\\Music");
    EXPECT_EQ(host.ResolveCount(minihost::HostFunction::StringAssign), 1) << "looked up once";
}

TEST_F(WideTextTest, AssignNullClearsButKeepsTheBlock) {
    WideText empty;
    empty.Assign(nullptr);
    EXPECT_EQ(empty.data, nullptr);

    WideText source(u"abc");
    WideText copy(source);
    EXPECT_EQ(copy.capacity, 3u);
    WCHAR* block = copy.data;
    copy.Assign(nullptr);
    EXPECT_EQ(copy.count, 0u);
    EXPECT_EQ(copy.data, block);
    EXPECT_EQ(copy.data[0], 0);
    EXPECT_EQ(copy.capacity, 3u);
}

TEST_F(WideTextTest, CopyRules) {
    WideText source(u"Pictures");
    WideText copy(source);
    EXPECT_NE(copy.data, source.data) << "a block of its own";
    EXPECT_EQ(copy.capacity, copy.count);
    EXPECT_EQ(TextOf(copy), u"Pictures");

    // Into a larger block: no new allocation.
    WideText larger(u"a much longer text than pictures");
    WCHAR* block = larger.data;
    larger.CopyFrom(source);
    EXPECT_EQ(larger.data, block);
    EXPECT_EQ(TextOf(larger), u"Pictures");

    // An empty source clears; a copy of an empty text has no block.
    WideText none;
    larger.CopyFrom(none);
    EXPECT_EQ(larger.count, 0u);
    EXPECT_EQ(larger.data, block);
    WideText copy_of_none(none);
    EXPECT_EQ(copy_of_none.data, nullptr);
    EXPECT_EQ(copy_of_none.Text()[0], 0);
}

// After every copy and assignment the unit at index count is zero in the block itself. Fresh
// host blocks are filled with 0xCD and a reused block still holds the old text past the new end,
// so a missing terminator shows in each case.
TEST_F(WideTextTest, CopiesAndAssignmentsTerminateTheText) {
    const WideText source(u"Pictures");
    struct Case {
        const char* what;
        const char16_t* start;  // the destination's text before, null for a text without a block
        bool assign;            // Assign the source's text instead of CopyFrom
    };
    for (Case c : {Case{"copy into an empty text", nullptr, false},
                   Case{"copy into a smaller block", u"ab", false},
                   Case{"copy into a block with room", u"a much longer text than pictures", false},
                   Case{"assign into an empty text", nullptr, true},
                   Case{"assign into a block with room", u"a much longer text than pictures", true}}) {
        SCOPED_TRACE(c.what);
        WideText target;
        if (c.start != nullptr) target.Assign(c.start);
        const WCHAR* block = target.data;
        const bool room = block != nullptr && target.capacity >= source.count;
        if (room) {
            ASSERT_NE(target.data[source.count], 0) << "the stale unit must be able to show";
        }
        if (c.assign) {
            target.Assign(source.Text());
        } else {
            target.CopyFrom(source);
        }
        EXPECT_EQ(TextOf(target), u"Pictures");
        if (room) {
            EXPECT_EQ(target.data, block) << "the old block, stale units and all, is reused";
        }
        ASSERT_NE(target.data, nullptr);
        EXPECT_EQ(target.data[target.count], 0);
    }

    const WideText copy(source);
    ASSERT_NE(copy.data, nullptr);
    EXPECT_EQ(copy.data[copy.count], 0) << "copy construction";
}

TEST_F(WideTextTest, FailedCopyLeavesTheDestinationAsItWas) {
    WideText source(u"Videos and more");
    WideText target(u"old");
    WCHAR* block = target.data;
    host.GetHeap().FailAllocation(1);
    target.CopyFrom(source);
    EXPECT_EQ(target.data, block);
    EXPECT_EQ(TextOf(target), u"old");

    host.GetHeap().FailAllocation(1);
    WideText fresh(source);
    EXPECT_EQ(fresh.data, nullptr);
    EXPECT_EQ(fresh.count, 0u);
}

TEST_F(WideTextTest, DestroyingTwiceFreesOnce) {
    WideText text(u"abc");
    text.Destroy();
    EXPECT_EQ(text.data, nullptr);
    EXPECT_EQ(text.count, 0u);
    EXPECT_EQ(text.capacity, 0u);
    text.Destroy();
    EXPECT_EQ(host.GetHeap().Books().free_calls, 1u);
}

TEST(WideTextWithoutHost, TextIsNeverNull) {
    WideText text;
    ASSERT_NE(text.Text(), nullptr);
    EXPECT_EQ(text.Text()[0], 0);
}

TEST(WideTextWithoutHost, NothingIsCalledWithoutAKeptRoot) {
    minihost::Host host;
    WideText text(u"abc");  // no root kept: the text stays empty
    EXPECT_EQ(text.data, nullptr);
    text.Assign(u"def");
    EXPECT_EQ(text.data, nullptr);
    EXPECT_EQ(text.Reserve(4), ERR_NO_HOST);
    EXPECT_EQ(host.ResolveCount(minihost::HostFunction::StringAssign), 0);
}

// A text that holds a block when no root is kept: nothing can give it back, so the text keeps it
// (the host is never called and the fields stay as they were).
TEST(WideTextWithoutHost, DestroyWithoutAKeptRootKeepsTheBlock) {
    WCHAR block[4] = {u'a', u'b', 0, 0};
    WideText text;
    text.data = block;
    text.count = 2;
    text.capacity = 3;
    text.Destroy();
    EXPECT_EQ(text.data, block);
    EXPECT_EQ(text.count, 2u);
    EXPECT_EQ(text.capacity, 3u);
    text.data = nullptr;  // the destructor must not try again with the stack block
}

TEST(WideTextWithoutHost, AnUnresolvedStringAssignLeavesTheTextAndIsRetried) {
    minihost::Host host;
    host.LeaveUnresolved(minihost::HostFunction::StringAssign, 1);
    int32_t result = -1;
    ASSERT_EQ(testing_support::LoadPlugin(host, &result), 1);
    {
        WideText text(u"abc");
        EXPECT_EQ(text.data, nullptr);
        text.Assign(u"found");
        EXPECT_EQ(TextOf(text), u"found");
        EXPECT_EQ(host.ResolveCount(minihost::HostFunction::StringAssign), 2);
    }
    testing_support::ExpectHostBooksBalanced(host);
}

}  // namespace
