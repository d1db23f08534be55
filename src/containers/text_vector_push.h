// TextVector::PushCopy through a held heap, inline: the collection stores every path with it, and
// the call per path would cost more than the push itself. The growth stays a call of its own.
#pragma once

#include "text_vector.h"
#include "wide_text_copies.h"

namespace plugin {

inline WideText* TextVector::PushCopy(HostHeap heap, const WideText& text) {
    if (!RoomForOne(heap)) return nullptr;
    // Made as the copy in place: a copy without a block leaves the element empty.
    WideText* element = static_cast<WideText*>(TakeSlot());
    (void)element->ConstructCheckedCopy(heap, text);
    return element;
}

}  // namespace plugin
