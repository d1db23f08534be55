#include "wide_text.h"

#include <cstring>

#include "host_block.h"
#include "host/resolved_functions.h"

namespace plugin {
namespace {

// The host copies the text in; without a root or StringAssign the text stays as it was.
// Not examined: the text holds whatever the host wrote into it.
void HostAssign(WideText* target, const WCHAR* text) { (void)StringAssign(target, 0, 0xFFFF, text, 0, CODE_PAGE_UTF16); }

void Clear(WideText* text) {
    if (text->count == 0) return;
    text->count = 0;
    text->data[0] = 0;
}

}  // namespace

WideText::WideText(const WCHAR* text) : WideText() {
    if (text != nullptr) HostAssign(this, text);
}

WideText::WideText(const WideText& other) : WideText() { CopyFrom(other); }

WideText& WideText::Assign(const WCHAR* text) {
    if (text == nullptr) {
        Clear(this);
    } else {
        HostAssign(this, text);
    }
    return *this;
}

Result WideText::Reserve(const HostHeap& heap, uint32_t n) {
    if (capacity >= n) return RESULT_OK;
    // A first block holds exactly the request; a growth adds half the request.
    uint32_t wanted = n;
    uint32_t bytes = 0;
    if (capacity != 0 && !CheckedSize(n / 2, 1, n, &wanted)) return ERR_SIZE_WRAPS;
    if (!CheckedSize(wanted, 2, 2, &bytes)) return ERR_SIZE_WRAPS;  // units and the terminator
    if (!heap.Held()) return ERR_NO_HOST;
    void* block = nullptr;
    Result result = heap.Realloc(&block, data, bytes);
    if (result < 0) return result;
    data = static_cast<WCHAR*>(block);
    capacity = wanted;
    return result;
}

void WideText::TakeUnits(const WCHAR* source, uint32_t units) {
    std::memcpy(data, source, units * sizeof(WCHAR));
    count = units;
    data[count] = 0;
}

Result WideText::CopyFromChecked(const HostHeap& heap, const WideText& source) {
    if (source.count == 0) {
        Clear(this);
        return RESULT_OK;
    }
    const uint32_t units = source.count;
    Result result = Reserve(heap, units);
    if (result < 0) return result;
    TakeUnits(source.data, units);
    return result;
}

Result WideText::ConstructCopy(const HostHeap& heap, const WideText& source) {
    data = nullptr;
    count = 0;
    capacity = 0;
    const uint32_t units = source.count;
    if (units == 0) return RESULT_OK;
    void* block = nullptr;
    const Result result = heap.Realloc(&block, nullptr, units * sizeof(WCHAR) + sizeof(WCHAR));
    if (result < 0) return result;
    data = static_cast<WCHAR*>(block);
    capacity = units;
    TakeUnits(source.data, units);
    return result;
}

WideText& WideText::CopyFrom(const WideText& source) {
    // A text copied onto itself is already its own copy (and memcpy takes no overlap).
    if (&source != this) (void)CopyFromChecked(HostHeap::Kept(), source);  // without a block: as it was
    return *this;
}

const WCHAR WideText::EMPTY[1] = {0};

void WideText::DestroyBlock() {
    const HostHeap heap = HostHeap::Kept();
    if (!heap.Held()) return;
    heap.Free(data);
    data = nullptr;
    count = 0;
    capacity = 0;
}

}  // namespace plugin
