// The host heap's two modes never share a block unnoticed: the heap turns plain only with empty
// books and nothing armed, a plain block that reaches the accounted heap is a foreign one there,
// and whatever needs the books is refused loudly while plain. The plug-in runs the same on both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "minihost/heap.h"
#include "objects/enumerator_scenario.h"

namespace {

using minihost::Heap;
using minihost::HOST_E_BAD_BLOCK;
using minihost::HOST_OK;

TEST(HeapMode, TurnsPlainOnlyWithEmptyBooksAndNothingArmed) {
    struct Case {
        const char* what;
        std::function<void(Heap&)> arm, disarm;
    };
    void* held = nullptr;
    const Case cases[] = {
        {"a block held", [&](Heap& h) { ASSERT_EQ(h.Alloc(&held, 8), HOST_OK); },
         [&](Heap& h) { ASSERT_EQ(h.Free(held), HOST_OK); }},
        {"a failure armed", [](Heap& h) { h.FailAllocation(3); }, [](Heap& h) { h.FailAllocation(0); }},
        {"every allocation failing", [](Heap& h) { h.FailEveryAllocation(true); },
         [](Heap& h) { h.FailEveryAllocation(false); }},
        {"calls recorded", [](Heap& h) { h.RecordCalls(true); }, [](Heap& h) { h.RecordCalls(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heap heap;
        c.arm(heap);
        EXPECT_FALSE(heap.UsePlain());
        EXPECT_FALSE(heap.IsPlain());
        c.disarm(heap);
        EXPECT_TRUE(heap.UsePlain());
        EXPECT_TRUE(heap.IsPlain());
        heap.UseAccounted();
    }
}

TEST(HeapMode, PlainCallsKeepNoBooksAndTheirBlocksAreForeignToTheAccountedHeap) {
    Heap heap;
    void* accounted = nullptr;
    ASSERT_EQ(heap.Alloc(&accounted, 4), HOST_OK);
    ASSERT_EQ(heap.Free(accounted), HOST_OK);
    const minihost::HeapBooks before = heap.Books();

    ASSERT_TRUE(heap.UsePlain());
    void* block = nullptr;
    ASSERT_EQ(heap.Alloc(&block, 6), HOST_OK);
    std::memcpy(block, "plain", 6);
    void* grown = nullptr;
    ASSERT_EQ(heap.Realloc(&grown, block, 4000), HOST_OK);
    EXPECT_STREQ(static_cast<const char*>(grown), "plain") << "growth keeps the contents";
    void* other = nullptr;
    ASSERT_EQ(heap.Realloc(&other, nullptr, 10), HOST_OK);
    ASSERT_EQ(heap.Free(other), HOST_OK);
    heap.UseAccounted();

    const minihost::HeapBooks after = heap.Books();
    EXPECT_EQ(after.alloc_calls, before.alloc_calls);
    EXPECT_EQ(after.realloc_calls, before.realloc_calls);
    EXPECT_EQ(after.free_calls, before.free_calls);
    EXPECT_EQ(after.live_blocks, 0u);
    EXPECT_FALSE(heap.Holds(grown));

    // The block made while plain is still out: the accounted heap refuses it and books it.
    void* again = nullptr;
    EXPECT_EQ(heap.Realloc(&again, grown, 8), HOST_E_BAD_BLOCK);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(heap.Free(grown), HOST_E_BAD_BLOCK);
    EXPECT_EQ(heap.Books().bad_frees, 2u);
    std::free(grown);  // it came from the C heap
}

TEST(HeapModeDeath, WhatNeedsTheBooksStopsTheProgramWhilePlain) {
    struct Case {
        const char* what;
        std::function<void(Heap&)> ask;
    };
    const Case cases[] = {
        {"the books", [](Heap& h) { h.Books(); }},
        {"whether a block is held", [](Heap& h) { h.Holds(nullptr); }},
        {"a block's size", [](Heap& h) { h.BlockBytes(nullptr); }},
        {"a failed allocation", [](Heap& h) { h.FailAllocation(1); }},
        {"failing every allocation", [](Heap& h) { h.FailEveryAllocation(true); }},
        {"a record of calls", [](Heap& h) { h.RecordCalls(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heap heap;
        ASSERT_TRUE(heap.UsePlain());
        EXPECT_DEATH(c.ask(heap), std::string(c.what) + " asked of the plain heap");
        // Disarming needs no books and is allowed.
        heap.FailAllocation(0);
        heap.FailEveryAllocation(false);
        heap.RecordCalls(false);
        heap.UseAccounted();
    }
}

// The plug-in's whole walk on the plain heap: the same paths, and no block of it reaches the books.
class PlainHeapScenario : public testing_support::EnumeratorScenario {};

TEST_F(PlainHeapScenario, TheEnumeratorHandsOutTheSamePaths) {
    constexpr char16_t ALL[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";
    ASSERT_EQ(Start(ALL), 0);
    const testing_support::Paths accounted = Walk();
    Finish();
    ASSERT_FALSE(accounted.empty());

    ASSERT_TRUE(host.GetHeap().UsePlain());
    ASSERT_EQ(Start(ALL), 0);
    const testing_support::Paths plain = Walk();
    Finish();
    host.GetHeap().UseAccounted();
    EXPECT_EQ(plain, accounted);
}

}  // namespace
