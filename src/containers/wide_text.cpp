#include "wide_text.h"

#include <cstring>

#include "host_block.h"
#include "host/kept_root.h"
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

Result WideText::Reserve(uint32_t n) {
    if (capacity >= n) return RESULT_OK;
    // A first block holds exactly the request; a growth adds half the request.
    uint32_t wanted = n;
    uint32_t bytes = 0;
    if (capacity != 0 && !CheckedSize(n / 2, 1, n, &wanted)) return ERR_SIZE_WRAPS;
    if (!CheckedSize(wanted, 2, 2, &bytes)) return ERR_SIZE_WRAPS;  // units and the terminator
    void* block = nullptr;
    Result result = HostMemRealloc(&block, data, bytes);  // ERR_NO_HOST without a root
    if (result < 0) return result;
    data = static_cast<WCHAR*>(block);
    capacity = wanted;
    return result;
}

Result WideText::CopyFromChecked(const WideText& source) {
    if (source.count == 0) {
        Clear(this);
        return RESULT_OK;
    }
    const uint32_t units = source.count;
    Result result = Reserve(units);
    if (result < 0) return result;
    std::memmove(data, source.Text(), units * sizeof(WCHAR));
    count = units;
    data[count] = 0;
    return result;
}

WideText& WideText::CopyFrom(const WideText& source) {
    (void)CopyFromChecked(source);  // a copy without a block leaves the text as it was
    return *this;
}

const WCHAR WideText::EMPTY[1] = {0};

void WideText::Destroy() {
    if (data == nullptr || !HostMemFreeIfRoot(data)) return;
    data = nullptr;
    count = 0;
    capacity = 0;
}

}  // namespace plugin
