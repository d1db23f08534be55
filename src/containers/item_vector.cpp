/*
 * Keeps counted interface pointers in one host heap block. Push takes its place from AppendSlot,
 * which calls Grow when the block is full; Grow moves the elements with Relocate and then frees
 * the old block. Sizes are in bytes and are divided by the element size wherever a count is
 * needed. A growth replaces the block, so a slot pointer is good only until the next one.
 */
#include "item_vector.h"

#include "host_block.h"

namespace plugin {
namespace {

void MoveElement(IShellItem** destination, IShellItem** source) {
    // The old slot keeps its value: its block is freed right after the move.
    *destination = *source;
    // Adding before releasing keeps the count from reaching zero during the move.
    if (*destination != nullptr) (*destination)->AddRef();
    if (*source != nullptr) (*source)->Release();
}

}  // namespace

IShellItem** ItemVector::AppendSlot() {
    const HostHeap heap = HostHeap::Kept();
    const uint32_t used = size / ELEMENT_BYTES;
    const uint32_t room = capacity / ELEMENT_BYTES;
    uint32_t grown = 0;
    // With 2 elements in room for 2, the rule asks for 6, which is 24 bytes.
    if (used == room && (!GrownCount(used, &grown) || Grow(heap, grown) < 0)) return nullptr;
    // Computed after the growth, which may have changed data.
    IShellItem** slot = data + used;
    *slot = nullptr;
    size += ELEMENT_BYTES;
    return slot;
}

IShellItem** ItemVector::Push(IShellItem* item) {
    IShellItem** slot = AppendSlot();
    if (slot == nullptr) return nullptr;
    // The new slot is null, so this returns early for a null item, which needs no AddRef.
    if (item == *slot) return slot;
    IShellItem* previous = *slot;
    item->AddRef();
    *slot = item;
    if (previous != nullptr) previous->Release();
    return slot;
}

Result ItemVector::Grow(HostHeap heap, uint32_t n) {
    if (n <= capacity / ELEMENT_BYTES) return RESULT_OK;
    IShellItem** grown = nullptr;
    uint32_t bytes = 0;
    const Result result = AllocateElements(heap, n, &grown, &bytes);
    if (result < 0) return result;
    // On a first growth data is null and Relocate returns at once.
    Relocate(grown, data, size / ELEMENT_BYTES);
    if (data != nullptr) heap.Free(data);
    data = grown;
    capacity = bytes;
    return RESULT_OK;
}

void ItemVector::Relocate(IShellItem** destination, IShellItem** source, uint32_t count) {
    if (source == nullptr || destination == source || count == 0) return;
    if (source <= destination && destination < source + count) {
        // Moving three elements up by one slot copies the last first, before its slot is
        // overwritten.
        for (uint32_t i = count; i-- > 0;) MoveElement(destination + i, source + i);
    } else {
        for (uint32_t i = 0; i < count; ++i) MoveElement(destination + i, source + i);
    }
}

void ItemVector::Clear() {
    const uint32_t used = size / ELEMENT_BYTES;
    for (uint32_t i = 0; i < used; ++i) {
        if (data[i] != nullptr) data[i]->Release();
    }
    if (data != nullptr) HostHeap::Kept().Free(data);
    data = nullptr;
    size = 0;
    capacity = 0;
}

}  // namespace plugin
