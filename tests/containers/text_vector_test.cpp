// TextVector: 2n + 2 growth, fresh blocks per text, and growth that never loses a text.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "containers/text_vector.h"
#include "support/loaded_plugin.h"

namespace {

using plugin::TextVector;
using plugin::WideText;

std::u16string TextOf(const WideText& text) { return std::u16string(text.Text(), text.count); }

std::u16string PathNumber(int i) { return u"C:\\Users\\User\\Folder " + std::u16string(1, u'A' + i % 26) + std::u16string(i / 26, u'x'); }

class TextVectorTest : public testing_support::LoadedPlugin {
protected:
    void Append(TextVector& vector, const std::u16string& text) {
        WideText source(text.c_str());
        ASSERT_NE(vector.PushCopy(source), nullptr);
    }
};

TEST_F(TextVectorTest, GrowsTo2Then6Then14Elements) {
    TextVector paths;
    struct Step {
        int appends_before;
        uint32_t capacity_bytes;
    };
    int appended = 0;
    for (Step step : {Step{0, 24}, Step{2, 72}, Step{6, 168}, Step{14, 360}}) {
        while (appended < step.appends_before) Append(paths, PathNumber(appended++));
        Append(paths, PathNumber(appended++));
        EXPECT_EQ(paths.capacity, step.capacity_bytes) << "after " << appended << " appends";
        EXPECT_EQ(paths.size, appended * 12u);
        EXPECT_EQ(paths.Count(), static_cast<uint32_t>(appended));
    }
    for (int i = 0; i < appended; ++i) {
        EXPECT_EQ(TextOf(paths[i]), PathNumber(i));
        // Every growth gave each text a fresh block of exactly its count.
        EXPECT_EQ(paths[i].capacity, paths[i].count);
    }
}

TEST_F(TextVectorTest, GrowthCostsOneAllocationAndFreePerText) {
    TextVector paths;
    Append(paths, u"one");
    Append(paths, u"two");
    WideText empty;
    ASSERT_NE(paths.PushCopy(empty), nullptr);  // grows; the empty element has no block
    const minihost::HeapBooks before = host.GetHeap().Books();
    Append(paths, u"four");
    ASSERT_NE(paths.PushCopy(empty), nullptr);  // 5 elements: 6 fit, no growth
    ASSERT_NE(paths.PushCopy(empty), nullptr);
    const minihost::HeapBooks middle = host.GetHeap().Books();
    Append(paths, u"seven");  // grows to 14
    const minihost::HeapBooks after = host.GetHeap().Books();
    // The new block; a copy and a free for each of the 3 non-empty texts; the old block's free;
    // and the new text's own copy, made from a temporary that is freed too.
    EXPECT_EQ(after.alloc_calls - middle.alloc_calls, 1u);
    EXPECT_EQ(after.realloc_calls - middle.realloc_calls, 3u + 2u);
    EXPECT_EQ(after.free_calls - middle.free_calls, 3u + 1u + 1u);
    // The pushes without growth took only the blocks of their own texts.
    EXPECT_EQ(middle.alloc_calls - before.alloc_calls, 0u);
    EXPECT_EQ(paths[2].data, nullptr);
    EXPECT_EQ(paths[2].Text()[0], 0);
}

// Growth makes every copy before it gives anything back, so a copy that fails can leave the old
// elements as they were: the new block, a fresh block per text, then the old texts, then the old
// block.
TEST_F(TextVectorTest, GrowthCopiesEveryTextBeforeFreeingAny) {
    TextVector paths;
    Append(paths, u"one");
    Append(paths, u"three");
    host.GetHeap().RecordCalls(true);
    ASSERT_NE(paths.AppendEmpty(), nullptr);  // the third element: 2 -> 6
    host.GetHeap().RecordCalls(false);
    using minihost::HeapCall;
    struct Want {
        HeapCall::Kind kind;
        uint32_t bytes;
    };
    const Want want[] = {{HeapCall::Alloc, 72},  {HeapCall::Realloc, 8}, {HeapCall::Realloc, 12},
                         {HeapCall::Free, 8},    {HeapCall::Free, 12},   {HeapCall::Free, 24}};
    const std::vector<HeapCall> calls = host.GetHeap().RecordedCalls();
    ASSERT_EQ(calls.size(), std::size(want));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, want[i].kind) << "call " << i;
        EXPECT_EQ(calls[i].bytes, want[i].bytes) << "call " << i;
        if (calls[i].kind == HeapCall::Realloc) {
            EXPECT_TRUE(calls[i].fresh) << "a copy gets a block of its own";
        }
    }
    EXPECT_EQ(TextOf(paths[0]), u"one");
    EXPECT_EQ(TextOf(paths[1]), u"three");
}

TEST_F(TextVectorTest, AFailedBlockAllocationAppendsNothing) {
    TextVector paths;
    Append(paths, u"one");
    Append(paths, u"two");
    WideText third(u"three");
    host.GetHeap().FailAllocation(1);
    EXPECT_EQ(paths.PushCopy(third), nullptr);
    EXPECT_EQ(paths.Count(), 2u);
    EXPECT_EQ(paths.capacity, 24u);
}

// When one text cannot be copied during growth, the growth fails as a whole: every stored
// text stays where it was.
TEST_F(TextVectorTest, GrowthUnderAFailedCopyKeepsEveryText) {
    for (uint64_t failing = 2; failing <= 3; ++failing) {
        SCOPED_TRACE("failing allocation " + std::to_string(failing));
        TextVector paths;
        Append(paths, u"C:\\Users\\User\\Documents");
        Append(paths, u"C:\\Users\\Public\\Documents");
        WideText* data = paths.data;
        const WCHAR* first = paths[0].data;
        const WCHAR* second = paths[1].data;
        WideText third(u"C:\\Users\\User\\Music");
        const size_t live_before = host.GetHeap().Books().live_blocks;

        // Allocation 1 is the new block, 2 and 3 the copies of the two texts.
        host.GetHeap().FailAllocation(failing);
        EXPECT_EQ(paths.PushCopy(third), nullptr);
        host.GetHeap().FailAllocation(0);

        EXPECT_EQ(paths.data, data);
        EXPECT_EQ(paths.Count(), 2u);
        EXPECT_EQ(paths[0].data, first);
        EXPECT_EQ(paths[1].data, second);
        EXPECT_EQ(TextOf(paths[0]), u"C:\\Users\\User\\Documents");
        EXPECT_EQ(TextOf(paths[1]), u"C:\\Users\\Public\\Documents");
        EXPECT_EQ(host.GetHeap().Books().live_blocks, live_before) << "the new copies were freed";

        // The vector still works once memory is back.
        ASSERT_NE(paths.PushCopy(third), nullptr);
        EXPECT_EQ(TextOf(paths[2]), u"C:\\Users\\User\\Music");
        third.Destroy();
    }
}

TEST_F(TextVectorTest, AFailedTextCopyStillAppendsAnEmptyElement) {
    TextVector paths;
    WideText source(u"abc");
    host.GetHeap().FailAllocation(2);  // 1: the element block, 2: the text's copy
    WideText* element = paths.PushCopy(source);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->data, nullptr);
    EXPECT_EQ(paths.Count(), 1u);
}

// A push of the vector's own element that grows the vector: the growth frees the element's
// block, so the copy is made from where the growth moved it. Both pushes below grow (2 -> 6 -> 14).
TEST_F(TextVectorTest, PushingOwnElementsThroughEachGrowthCopiesThem) {
    TextVector paths;
    Append(paths, u"C:\\Users\\User\\Documents");
    Append(paths, u"two");
    ASSERT_EQ(paths.Count(), 2u);  // full: capacity 2
    ASSERT_NE(paths.PushCopy(paths[0]), nullptr);
    Append(paths, u"four");
    Append(paths, u"five");
    Append(paths, u"six");
    ASSERT_EQ(paths.Count(), 6u);  // full: capacity 6
    ASSERT_NE(paths.PushCopy(paths[5]), nullptr);
    EXPECT_EQ(TextOf(paths[2]), u"C:\\Users\\User\\Documents");
    EXPECT_EQ(TextOf(paths[6]), u"six");
    EXPECT_NE(paths[6].data, paths[5].data) << "a block of its own";
}

// Without a kept root there is no heap to call: Clear frees nothing and the vector is empty.
TEST_F(TextVectorTest, ClearWithoutARootFreesNothingAndForgets) {
    TextVector paths;
    Append(paths, u"one");
    Append(paths, u"two");
    void* const blocks[] = {paths.data, paths[0].data, paths[1].data};
    const minihost::HeapBooks before = host.GetHeap().Books();
    plugin::HostRoot* const root = plugin::KeptRoot();
    plugin::KeepRoot(nullptr);
    paths.Clear();
    plugin::KeepRoot(root);
    EXPECT_EQ(host.GetHeap().Books().free_calls, before.free_calls);
    EXPECT_EQ(paths.data, nullptr);
    EXPECT_EQ(paths.Count(), 0u);
    EXPECT_EQ(paths.capacity, 0u);
    for (void* block : blocks) host.GetHeap().Free(block);  // the host's own clean-up
}

TEST_F(TextVectorTest, ClearFreesEverythingAndTheVectorWorksAgain) {
    TextVector paths;
    paths.Clear();  // empty: nothing to free
    EXPECT_EQ(host.GetHeap().Books().free_calls, 0u);
    for (int i = 0; i < 7; ++i) Append(paths, PathNumber(i));
    paths.Clear();
    EXPECT_EQ(paths.data, nullptr);
    EXPECT_EQ(paths.size, 0u);
    EXPECT_EQ(paths.capacity, 0u);
    EXPECT_EQ(host.GetHeap().Books().live_blocks, 0u);
    Append(paths, u"again");
    EXPECT_EQ(paths.capacity, 24u);
}

}  // namespace
