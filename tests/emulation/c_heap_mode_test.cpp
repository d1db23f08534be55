// The emulated C heap's plain mode: no books while plain, no switch while the books hold a block
// or a failure is armed, and the books refused while plain; frees of blocks not in the books.
#include "api/c_heap.h"
#include "books/c_heap_books.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Switches the emulated C heap between its accounted mode, where calls are booked, and its plain
// mode, where they are not. The mode and the books are shared by all tests in the process, so each
// test returns to the accounted mode, and counters that may already be raised are compared with a
// snapshot. A block should be freed in the mode that allocated it: the books do not know a plain
// block and count its free as bad.
TEST(CHeapMode, PlainCallsKeepNoBooksAndTheSwitchWaitsForAnEmptyHeap) {
    void* held = emu_crt_malloc(8);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(emu::UsePlainCHeap()) << "a booked block is live";
    emu_crt_free(held);
    emu::FailMalloc(2);
    EXPECT_FALSE(emu::UsePlainCHeap()) << "a failure is armed";
    // Zero disarms the failure. No malloc ran in between, so it was still pending and would have
    // kept the switch refused.
    emu::FailMalloc(0);
    // The snapshot has to come before the switch, because asking for the books in plain mode ends
    // the process.
    const emu::CHeapBooks before = emu::CHeap();

    ASSERT_TRUE(emu::UsePlainCHeap());
    void* block = emu_crt_malloc(6);
    ASSERT_NE(block, nullptr);
    // Six bytes take the five letters and the terminator, which the string comparison after the
    // growth needs.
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
    // The death happened in a child process, so this one is still in plain mode and must switch
    // back for later tests.
    emu::UseAccountedCHeap();
}

TEST(CHeapMode, ABlockTheBooksNeverHandedOutIsABadFreeAndLeftAlone) {
    ASSERT_TRUE(emu::UsePlainCHeap());
    char* plain = static_cast<char*>(emu_crt_malloc(6));
    emu::UseAccountedCHeap();
    ASSERT_NE(plain, nullptr);
    std::memcpy(plain, "plain", 6);
    const unsigned long before = emu::CHeap().bad_frees;

    // The refused realloc returns null and leaves the old block valid, so plain can still be
    // passed on and read below.
    EXPECT_EQ(emu_crt_realloc(plain, 4000), nullptr) << "a plain block is not the books' to move";
    EXPECT_EQ(emu::CHeap().bad_frees, before + 1);
    EXPECT_EQ(emu::CHeap().live_blocks, 0u) << "nor does it become a booked one";
    emu_crt_free(plain);
    EXPECT_EQ(emu::CHeap().bad_frees, before + 2);
    EXPECT_STREQ(plain, "plain") << "left alone, so still the caller's";
    // The block came from the C library, so it goes back there directly; emu_crt_free would just
    // count another bad free.
    std::free(plain);

    void* booked = emu_crt_malloc(8);
    ASSERT_NE(booked, nullptr);
    emu_crt_free(booked);
    emu_crt_free(booked);
    EXPECT_EQ(emu::CHeap().bad_frees, before + 3) << "a second free of one block";
    emu_crt_free(nullptr);
    EXPECT_EQ(emu::CHeap().bad_frees, before + 3) << "null is no block";
}
