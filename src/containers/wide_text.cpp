#include "wide_text.h"

#include "wide_text_copies.h"

namespace plugin {

WideText::WideText(const WideText& other) : WideText() { CopyFrom(other); }

WideText& WideText::Assign(const WCHAR* text) {
    if (text == nullptr) {
        Clear();
    } else {
        HostAssign(text);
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

}  // namespace plugin
