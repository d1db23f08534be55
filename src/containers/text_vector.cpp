#include "text_vector.h"

#include <new>

#include "host_block.h"

namespace plugin {
namespace {

void DestroyElements(WideText* elements, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) elements[i].~WideText();
}

// Copies every element into fresh storage. On the first copy that cannot get its block, the
// copies made so far are destroyed and the failure is given back; the sources are untouched.
Result CopyElements(WideText* destination, const WideText* source, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        WideText* copy = new (destination + i) WideText();
        Result result = copy->CopyFromChecked(source[i]);
        if (result < 0) {
            DestroyElements(destination, i + 1);
            return result;
        }
    }
    return RESULT_OK;
}

}  // namespace

WideText* TextVector::AppendEmpty() {
    const uint32_t used = size / ELEMENT_BYTES;
    const uint32_t room = capacity / ELEMENT_BYTES;
    uint32_t grown = 0;
    if (used == room && (!CheckedSize(used, 2, 2, &grown) || Grow(grown) < 0)) return nullptr;
    WideText* element = new (data + used) WideText();
    size += ELEMENT_BYTES;
    return element;
}

WideText* TextVector::PushCopy(const WideText& text) {
    WideText* element = AppendEmpty();
    if (element == nullptr) return nullptr;
    element->CopyFrom(text);
    return element;
}

Result TextVector::Grow(uint32_t n) {
    if (n <= capacity / ELEMENT_BYTES) return RESULT_OK;
    WideText* grown = nullptr;
    uint32_t bytes = 0;
    Result result = AllocateElements(n, &grown, &bytes);
    if (result < 0) return result;
    const uint32_t used = size / ELEMENT_BYTES;
    if (data != nullptr) {
        result = CopyElements(grown, data, used);
        if (result < 0) {
            HostMemFree(grown);
            return result;
        }
        DestroyElements(data, used);
        HostMemFree(data);
    }
    data = grown;
    capacity = bytes;
    return RESULT_OK;
}

void TextVector::Clear() {
    DestroyElements(data, size / ELEMENT_BYTES);
    if (data != nullptr) HostMemFree(data);
    data = nullptr;
    size = 0;
    capacity = 0;
}

}  // namespace plugin
