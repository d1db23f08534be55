// ItemVector: shell item pointers in one block of the host heap, each owning one reference.
#pragma once

#include "host/host_interface.h"
#include "host/kept_root.h"

namespace plugin {

struct ItemVector {
    IShellItem** data;  // element block, null before the first growth and after clearing
    uint32_t size;      // bytes in use
    uint32_t capacity;  // bytes allocated

    static constexpr uint32_t ELEMENT_BYTES = sizeof(IShellItem*);

    ItemVector() : data(nullptr), size(0), capacity(0) {}
    ItemVector(const ItemVector&) = delete;
    ItemVector& operator=(const ItemVector&) = delete;
    ~ItemVector() { Clear(); }

    uint32_t Count() const { return size / ELEMENT_BYTES; }
    IShellItem* operator[](uint32_t index) const { return data[index]; }

    // A new null slot at the end, or null when the vector cannot grow.
    [[nodiscard]] IShellItem** AppendSlot();
    // Appends the pointer with a reference of the vector's own; the caller keeps its reference.
    [[nodiscard]] IShellItem** Push(IShellItem* item);
    // Room for n elements; gives 0 or the host heap's negative result.
    [[nodiscard]] Result Grow(uint32_t n) { return Grow(HostHeap::Kept(), n); }
    // Moves count elements; walks down when the destination starts inside the source range.
    static void Relocate(IShellItem** destination, IShellItem** source, uint32_t count);
    // Releases every element and gives the block back; the vector is empty again.
    void Clear();

private:
    [[nodiscard]] Result Grow(HostHeap heap, uint32_t n);  // through the heap loaded once
};

static_assert(sizeof(ItemVector) == 12, "data, size, capacity");
static_assert(ItemVector::ELEMENT_BYTES == 4, "an interface pointer is one word");

}  // namespace plugin
