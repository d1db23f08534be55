#include "text_vector.h"

#include <new>

#include "text_vector_push.h"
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

// Sizes and capacities are whole elements, so the vector is full exactly when they are equal.
bool TextVector::GrowByRule(HostHeap heap) {
    uint32_t grown = 0;
    return GrownCount(size / ELEMENT_BYTES, &grown) && Grow(heap, grown) >= 0;
}

WideText* TextVector::Append(HostHeap heap) {
    if (!RoomForOne(heap)) return nullptr;
    return new (TakeSlot()) WideText();
}

WideText* TextVector::PushCopy(const WideText& text) { return PushCopy(HostHeap::Kept(), text); }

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
        WideText* target = grown;
        for (const WideText* source = old; source != old + used; ++source, ++target) {
            result = target->ConstructCopy(heap, *source);
            if (result < 0) {
                FreeTexts(heap, grown, static_cast<uint32_t>(target - grown));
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
    // Without a root there is no heap to call: neither the texts' blocks nor the element block is
    // freed (nor does a WideText's destruction free anything then); the vector is empty all the same.
    const HostHeap heap = HostHeap::Kept();
    if (heap.Held() && data != nullptr) {
        FreeTexts(heap, data, size / ELEMENT_BYTES);
        heap.Free(data);
    }
    data = nullptr;
    size = 0;
    capacity = 0;
}

}  // namespace plugin
