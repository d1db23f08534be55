// TextVector: WideText elements in one block of the host heap; sizes are kept in bytes.
#pragma once

#include "wide_text.h"

namespace plugin {

struct TextVector {
    WideText* data;     // element block, null before the first growth and after clearing
    uint32_t size;      // bytes in use
    uint32_t capacity;  // bytes allocated

    static constexpr uint32_t ELEMENT_BYTES = sizeof(WideText);

    TextVector() : data(nullptr), size(0), capacity(0) {}
    TextVector(const TextVector&) = delete;
    TextVector& operator=(const TextVector&) = delete;
    ~TextVector() { Clear(); }

    uint32_t Count() const { return size / ELEMENT_BYTES; }
    WideText& operator[](uint32_t index) { return data[index]; }
    const WideText& operator[](uint32_t index) const { return data[index]; }

    // A new empty element at the end, or null when the vector cannot grow.
    [[nodiscard]] WideText* AppendEmpty() { return Append(HostHeap::Kept()); }
    // A new element holding a copy of the text (empty if its block cannot be had), or null. The
    // text may be an element of this vector: it is copied from where the growth put it.
    [[nodiscard]] WideText* PushCopy(const WideText& text);
    // The same through a heap that the caller loaded once for a run of pushes. Inline, defined in
    // text_vector_push.h: the loop that stores every path runs it in place, the call out only to grow.
    [[nodiscard]] inline WideText* PushCopy(HostHeap heap, const WideText& text);
    // Room for n elements. Every text gets a fresh block of its own; when any of them cannot,
    // the growth fails as a whole and the vector keeps its old block and elements.
    [[nodiscard]] Result Grow(uint32_t n) { return Grow(HostHeap::Kept(), n); }
    // Destroys every element and gives the block back; the vector is empty again. Without a kept
    // root it frees nothing and only forgets its blocks.
    void Clear();

private:
    // As the public operations, through the heap that the operation loaded once.
    [[nodiscard]] WideText* Append(HostHeap heap);
    // Room for one more element: there is, or the growth by the rule made it.
    [[nodiscard]] bool RoomForOne(HostHeap heap) { return size != capacity || GrowByRule(heap); }
    // A full vector grown by the rule: true when it has room for one more element.
    [[nodiscard]] bool GrowByRule(HostHeap heap);
    // The storage of the new element at the end, counted, not yet constructed. Sizes and
    // capacities are whole elements, so the next element lies `size` bytes into the block.
    [[nodiscard]] void* TakeSlot() {
        void* slot = reinterpret_cast<char*>(data) + size;
        size += ELEMENT_BYTES;
        return slot;
    }
    [[nodiscard]] Result Grow(HostHeap heap, uint32_t n);
};

static_assert(sizeof(TextVector) == 12, "data, size, capacity");
static_assert(TextVector::ELEMENT_BYTES == 12, "a WideText is three words");

}  // namespace plugin
