#include "text_vector.h"

#include <new>

#include "wide_text_copies.h"

namespace plugin {
namespace {

// Gives back the blocks of elements whose storage is freed right after (so their words are left
// as they are), through a heap that is held.
void FreeTexts(HostHeap heap, const WideText* elements, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (elements[i].data != nullptr) heap.Free(elements[i].data);
    }
}

}  // namespace

WideText* TextVector::Append(HostHeap heap) {
    const uint32_t used = size / ELEMENT_BYTES;
    const uint32_t room = capacity / ELEMENT_BYTES;
    uint32_t grown = 0;
    if (used == room && (!CheckedSize(used, 2, 2, &grown) || Grow(heap, grown) < 0)) return nullptr;
    WideText* element = new (data + used) WideText();
    size += ELEMENT_BYTES;
    return element;
}

WideText* TextVector::PushCopy(const WideText& text) {
    const HostHeap heap = HostHeap::Kept();
    WideText* element = Append(heap);
    if (element == nullptr) return nullptr;
    (void)element->CopyFromChecked(heap, text);  // a copy without a block leaves the element empty
    return element;
}

Result TextVector::Grow(HostHeap heap, uint32_t n) {
    if (n <= capacity / ELEMENT_BYTES) return RESULT_OK;
    WideText* grown = nullptr;
    uint32_t bytes = 0;
    Result result = AllocateElements(heap, n, &grown, &bytes);
    if (result < 0) return result;
    const uint32_t used = size / ELEMENT_BYTES;
    // Held in locals: the host's calls below cannot be assumed to leave the vector's words alone.
    const WideText* const old = data;
    if (old != nullptr) {
        // Every text is copied before any is freed. On the first copy that cannot get its block,
        // the copies made so far are given back and the old elements stay as they were.
        for (uint32_t i = 0; i < used; ++i) {
            result = grown[i].ConstructCopy(heap, old[i]);
            if (result < 0) {
                FreeTexts(heap, grown, i);
                heap.Free(grown);
                return result;
            }
        }
        FreeTexts(heap, old, used);
        heap.Free(const_cast<WideText*>(old));
    }
    data = grown;
    capacity = bytes;
    return RESULT_OK;
}

void TextVector::Clear() {
    // Without a root the texts keep their blocks, as a WideText's destruction does.
    const HostHeap heap = HostHeap::Kept();
    if (heap.Held()) FreeTexts(heap, data, size / ELEMENT_BYTES);
    if (data != nullptr) heap.Free(data);
    data = nullptr;
    size = 0;
    capacity = 0;
}

}  // namespace plugin
