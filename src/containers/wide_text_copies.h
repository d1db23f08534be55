// WideText's reserve and copy rules, inline: the vectors run them for every element they copy,
// and a call per element would cost more than the rule itself. Only the containers and their
// inline pushes include this.
#pragma once

#include <cstring>

#include "host_block.h"
#include "wide_text.h"

namespace plugin {

// The bytes of a block for `units` units and the terminator; false when they do not fit in 32 bits.
[[nodiscard]] inline bool TextBytes(uint32_t units, uint32_t* bytes) {
    return CheckedSize(units, sizeof(WCHAR), sizeof(WCHAR), bytes);
}

inline Result WideText::Reserve(HostHeap heap, uint32_t n) {
    if (capacity >= n) return RESULT_OK;
    // A first block holds exactly the request; a growth adds half the request.
    uint32_t wanted = n;
    uint32_t bytes = 0;
    if (capacity != 0 && !CheckedSize(n / 2, 1, n, &wanted)) return ERR_SIZE_WRAPS;
    if (!TextBytes(wanted, &bytes)) return ERR_SIZE_WRAPS;
    if (!heap.Held()) return ERR_NO_HOST;
    void* block = nullptr;
    Result result = heap.Realloc(&block, data, bytes);
    if (result < 0) return result;
    data = static_cast<WCHAR*>(block);
    capacity = wanted;
    return result;
}

inline void WideText::TakeUnits(const WCHAR* source, uint32_t units) {
    // The words and the terminator before the copy: the source is another block, and nothing of
    // this text has to be held across the call.
    data[units] = 0;
    count = units;
    std::memcpy(data, source, units * sizeof(WCHAR));
}

inline void WideText::Clear() {
    if (count == 0) return;
    count = 0;
    data[0] = 0;
}

inline Result WideText::CopyFromChecked(HostHeap heap, const WideText& source) {
    if (source.count == 0) {
        Clear();
        return RESULT_OK;
    }
    const uint32_t units = source.count;
    Result result = Reserve(heap, units);
    if (result < 0) return result;
    TakeUnits(source.data, units);
    return result;
}

inline Result WideText::ConstructCopy(HostHeap heap, const WideText& source) {
    const uint32_t units = source.count;
    void* block = nullptr;  // the host writes it; read only after its success
    const Result result =
        units == 0 ? RESULT_OK : heap.Realloc(&block, nullptr, units * sizeof(WCHAR) + sizeof(WCHAR));
    if (units == 0 || result < 0) {
        Forget();
        return result;
    }
    data = static_cast<WCHAR*>(block);
    capacity = units;
    TakeUnits(source.data, units);
    return result;
}

inline Result WideText::ConstructCheckedCopy(HostHeap heap, const WideText& source) {
    uint32_t bytes = 0;
    const bool fits = TextBytes(source.count, &bytes);
    if (fits && heap.Held()) return ConstructCopy(heap, source);
    Forget();
    return fits ? ERR_NO_HOST : ERR_SIZE_WRAPS;
}

}  // namespace plugin
