#include "wide_text.h"

#include "host/resolved_functions.h"
#include "wide_text_copies.h"

namespace plugin {
namespace {

// The host copies the text in; without a root or StringAssign the text stays as it was.
// Not examined: the text holds whatever the host wrote into it.
void HostAssign(WideText* target, const WCHAR* text) { (void)StringAssign(target, 0, 0xFFFF, text, 0, CODE_PAGE_UTF16); }

}  // namespace

WideText::WideText(const WCHAR* text) : WideText() {
    if (text != nullptr) HostAssign(this, text);
}

WideText::WideText(const WideText& other) : WideText() { CopyFrom(other); }

WideText& WideText::Assign(const WCHAR* text) {
    if (text == nullptr) {
        Clear();
    } else {
        HostAssign(this, text);
    }
    return *this;
}

Result WideText::Reserve(uint32_t n) { return Reserve(HostHeap::Kept(), n); }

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
