// ItemVector: one reference per element, through Push, growth and Clear.
#include <gtest/gtest.h>

#include "containers/item_vector.h"
#include "support/loaded_plugin.h"

namespace {

using plugin::ItemVector;

// A shell item that only counts its references.
class CountedItem : public IShellItem {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Nothing is deleted at zero: the items live on the test's stack, so a surplus release shows
    // up as a wrong count instead of a crash.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetParent(IShellItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN, LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Compare(IShellItem*, SICHINTF, int*) override { return E_NOTIMPL; }

    ULONG references = 1;  // the test's own
};

class ItemVectorTest : public testing_support::LoadedPlugin {};

TEST_F(ItemVectorTest, PushTakesOneReferenceAndClearGivesItBack) {
    CountedItem items[15];
    ItemVector vector;
    struct Step {
        int pushes;
        uint32_t capacity_bytes;
    };
    int pushed = 0;
    // Capacity is in bytes, at 4 per pointer: room for 2, 6, 14 and 30 elements, each step being
    // 2n + 2. Every step ends on the push that no longer fits, so the third push turns 8 bytes
    // into 24.
    for (Step step : {Step{1, 8}, Step{3, 24}, Step{7, 56}, Step{15, 120}}) {
        while (pushed < step.pushes) {
            ASSERT_NE(vector.Push(&items[pushed]), nullptr);
            ++pushed;
        }
        EXPECT_EQ(vector.capacity, step.capacity_bytes) << pushed << " pushes";
        EXPECT_EQ(vector.Count(), static_cast<uint32_t>(pushed));
        // Growth leaves every count as it was: the vector's one reference and the test's.
        for (int i = 0; i < pushed; ++i) EXPECT_EQ(items[i].references, 2u) << "item " << i;
    }
    for (int i = 0; i < pushed; ++i) EXPECT_EQ(vector[i], &items[i]);
    vector.Clear();
    for (CountedItem& item : items) EXPECT_EQ(item.references, 1u);
    EXPECT_EQ(vector.data, nullptr);
    EXPECT_EQ(vector.size, 0u);
}

TEST_F(ItemVectorTest, ANullPointerIsANullElementThatClearSkips) {
    CountedItem item;
    ItemVector vector;
    ASSERT_NE(vector.Push(nullptr), nullptr);
    ASSERT_NE(vector.Push(&item), nullptr);
    // The first push made room for two, so this one has to move both the null and the item; the
    // item's count must still be 2 afterwards.
    ASSERT_NE(vector.Push(nullptr), nullptr);  // grows with a null element inside
    EXPECT_EQ(vector[0], nullptr);
    EXPECT_EQ(vector[2], nullptr);
    EXPECT_EQ(item.references, 2u);
    vector.Clear();
    EXPECT_EQ(item.references, 1u);
}

TEST_F(ItemVectorTest, AFailedGrowthAppendsNothingAndTakesNoReference) {
    CountedItem a, b, c;
    ItemVector vector;
    (void)vector.Push(&a);  // the setting up; the failed third push is the test
    (void)vector.Push(&b);
    // Two elements fill the first block, so the next push must allocate, and that allocation is
    // the one made to fail.
    host.GetHeap().FailAllocation(1);
    EXPECT_EQ(vector.Push(&c), nullptr);
    EXPECT_EQ(c.references, 1u);
    EXPECT_EQ(vector.Count(), 2u);
    EXPECT_EQ(a.references, 2u);
}

TEST_F(ItemVectorTest, RelocateWalksDownWhenTheRangesOverlap) {
    CountedItem items[3];
    // Three pointers move up by two slots, so source slots 0 to 2 and target slots 2 to 4 share
    // slot 2. Copying upwards would write items[0] over items[2] before it had been moved.
    IShellItem* block[5] = {&items[0], &items[1], &items[2], nullptr, nullptr};
    for (CountedItem& item : items) item.AddRef();  // the block's references
    ItemVector::Relocate(block + 2, block, 3);
    EXPECT_EQ(block[2], &items[0]);
    EXPECT_EQ(block[3], &items[1]);
    EXPECT_EQ(block[4], &items[2]);
    // Still the test's reference and the block's: a move that added a reference without dropping
    // the old one would leave 3.
    for (CountedItem& item : items) EXPECT_EQ(item.references, 2u);
}

}  // namespace
