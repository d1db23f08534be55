// TextVector::PushCopy through a held heap, inline: the collection stores every path with it, and
// the call per path would cost more than the push itself. The growth stays a call of its own.
#pragma once

#include "text_vector.h"
#include "wide_text_copies.h"

namespace plugin {

inline WideText* TextVector::PushCopy(HostHeap heap, const WideText& text) {
    const WideText* source = &text;
    if (size == capacity) {
        // A source inside this vector is read again at its index once the growth is done: the
        // growth copies it into the new block and frees the old one, with the source's own block.
        const uintptr_t at = reinterpret_cast<uintptr_t>(source) - reinterpret_cast<uintptr_t>(data);
        const bool own = data != nullptr && at < size;
        if (!GrowByRule(heap)) return nullptr;
        if (own) source = data + at / ELEMENT_BYTES;
    }
    // Made as the copy in place: a copy without a block leaves the element empty.
    WideText* element = static_cast<WideText*>(TakeSlot());
    (void)element->ConstructCheckedCopy(heap, *source);
    return element;
}

}  // namespace plugin
