// The emulated C heap's plain mode: no books while plain, no switch while the books hold a block
// or a failure is armed, and the books refused while plain.
#include "api/c_heap.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CHeapMode, PlainCallsKeepNoBooksAndTheSwitchWaitsForAnEmptyHeap) {
    void* held = emu_crt_malloc(8);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(emu::UsePlainCHeap()) << "a booked block is live";
    emu_crt_free(held);
    emu::FailMalloc(2);
    EXPECT_FALSE(emu::UsePlainCHeap()) << "a failure is armed";
    emu::FailMalloc(0);
    const emu::CHeapBooks before = emu::CHeap();

    ASSERT_TRUE(emu::UsePlainCHeap());
    void* block = emu_crt_malloc(6);
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "plain", 6);
    void* grown = emu_crt_realloc(block, 4000);
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(static_cast<const char*>(grown), "plain") << "growth keeps the contents";
    emu_crt_free(grown);
    emu::UseAccountedCHeap();

    const emu::CHeapBooks after = emu::CHeap();
    EXPECT_EQ(after.mallocs, before.mallocs);
    EXPECT_EQ(after.reallocs, before.reallocs);
    EXPECT_EQ(after.frees, before.frees);
    EXPECT_EQ(after.live_blocks, 0u);

    ASSERT_TRUE(emu::UsePlainCHeap());
    EXPECT_DEATH((void)emu::CHeap(), "the books asked of the plain C heap");
    emu::UseAccountedCHeap();
}
