// Requests whose block size does not fit in 32 bits: refused without asking any heap, everything
// left as it was. Each case is one whose unchecked size wraps to a small block that would
// "succeed".
#include <gtest/gtest.h>

#include <string>

#include "containers/item_vector.h"
#include "containers/text_vector.h"
#include "shell/holders.h"
#include "support/loaded_plugin.h"

namespace {

using plugin::ItemVector;
using plugin::TextVector;
using plugin::WideText;

class SizeWrapTest : public testing_support::LoadedPlugin {
protected:
    uint64_t HeapCalls() {
        const auto books = host.GetHeap().Books();
        return books.alloc_calls + books.realloc_calls;
    }
};

TEST_F(SizeWrapTest, ReserveRefusesARequestWhoseBlockWouldWrap) {
    struct Case {
        uint32_t start_capacity, request;
        const char* wraps;
    };
    for (Case c : {Case{0, 0x80000000u, "units * 2 + 2 wraps to 2 bytes"},
                   Case{0, 0xFFFFFFFFu, "units * 2 + 2 wraps to 0 bytes"},
                   Case{1, 0xAAAAAAABu, "n + n / 2 wraps to 0 units"},
                   Case{1, 0x55555556u, "n + n / 2 fits, its bytes wrap to 4"}}) {
        SCOPED_TRACE(c.wraps);
        WideText text;
        if (c.start_capacity > 0) {
            ASSERT_EQ(text.Reserve(c.start_capacity), 0);
        }
        const WCHAR* block = text.data;
        const uint64_t calls = HeapCalls();
        EXPECT_LT(text.Reserve(c.request), 0);
        EXPECT_EQ(HeapCalls(), calls) << "the host heap is never asked";
        EXPECT_EQ(text.data, block);
        EXPECT_EQ(text.capacity, c.start_capacity);
    }
}

TEST_F(SizeWrapTest, VectorsRefuseAGrowthWhoseBlockWouldWrap) {
    TextVector paths;
    WideText path(u"C:\\Users\\User\\Documents");
    ASSERT_NE(paths.PushCopy(path), nullptr);
    ItemVector items;
    ASSERT_NE(items.AppendSlot(), nullptr);
    const uint64_t calls = HeapCalls();

    // 0x15555556 * 12 and 0x40000001 * 4 wrap to 8 and 4 bytes.
    EXPECT_LT(paths.Grow(0x15555556u), 0);
    EXPECT_LT(items.Grow(0x40000001u), 0);
    EXPECT_EQ(HeapCalls(), calls);
    EXPECT_EQ(paths.capacity, 24u);
    EXPECT_EQ(paths.Count(), 1u);
    EXPECT_EQ(std::u16string(paths[0].Text()), u"C:\\Users\\User\\Documents");
    EXPECT_EQ(items.capacity, 8u);
    EXPECT_EQ(items.Count(), 1u);
}

TEST_F(SizeWrapTest, APushedTextWhoseCountWouldWrapGivesAnEmptyElement) {
    // A text as the host's StringAssign leaves it: its count is the host's word, not examined
    // before the push. Its copy would ask for 2 bytes and then copy 4 GiB into them.
    WCHAR units[4] = {u'C', u':', u'\\', 0};
    TextVector paths;
    ASSERT_NE(paths.PushCopy(WideText(u"C:\\")), nullptr);  // room for the next without a growth
    WideText wrapping;
    wrapping.data = units;
    wrapping.count = 0x80000000u;
    wrapping.capacity = 0x80000000u;
    const uint64_t calls = HeapCalls();
    WideText* element = paths.PushCopy(wrapping);
    wrapping.data = nullptr;  // not the heap's block: nothing to give back
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->data, nullptr);
    EXPECT_EQ(element->count, 0u);
    EXPECT_EQ(HeapCalls(), calls) << "the host heap is never asked";
    EXPECT_EQ(paths.Count(), 2u);
}

TEST_F(SizeWrapTest, TheCHeapArrayRefusesABlockWhoseSizeWouldWrap) {
    plugin::CHeapArray<void*> table;
    EXPECT_FALSE(table.Allocate(0x40000001u)) << "4 bytes for 2^30 + 1 pointers";
    EXPECT_EQ(table.Get(), nullptr);
    ASSERT_TRUE(table.Allocate(4));
    void* const block = table.Get();
    EXPECT_FALSE(table.Reallocate(0x40000002u));
    EXPECT_EQ(table.Get(), block) << "the old block stays held";
}

}  // namespace
