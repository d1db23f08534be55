// WideText: a zero-terminated UTF-16 text in a block of the host heap. Its three words are
// shared with the host, whose StringAssign fills a WideText directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host_interface.h"
#include "host/kept_root.h"
#include "host/resolved_functions.h"

namespace plugin {

struct TextVector;

struct WideText {
    WCHAR* data;        // block on the host heap, or null while none was allocated
    uint32_t count;     // units of text, terminator not counted
    uint32_t capacity;  // units the block holds, terminator not counted

    WideText() : data(nullptr), count(0), capacity(0) {}
    // Null: an empty text. Otherwise the host copies the text in. Inline: every stored path is
    // made this way once.
    explicit WideText(const WCHAR* text) : WideText() {
        if (text != nullptr) HostAssign(text);
    }
    // The same through an assigner that the caller keeps for a run of texts.
    WideText(StringAssigner& assign, const WCHAR* text) : WideText() {
        if (text != nullptr) HostAssign(assign, text);
    }
    WideText(const WideText& other);
    WideText& operator=(const WideText& other) { return CopyFrom(other); }
    ~WideText() { Destroy(); }

    // Null: clears a non-empty text (block and capacity stay). Otherwise the host copies it in.
    WideText& Assign(const WCHAR* text);
    // Makes room for n units; gives 0, the host heap's negative result, or ERR_NO_HOST.
    [[nodiscard]] Result Reserve(uint32_t n);
    // Copy assignment; when no block can be had the text stays exactly as it was.
    WideText& CopyFrom(const WideText& source);
    // The text, or a shared empty text while there is no block; never null. Inline: every Next
    // reads it.
    const WCHAR* Text() const { return data != nullptr ? data : EMPTY; }
    // Gives the block back to the host heap and empties the text (nothing without a root). Only
    // a text that holds a block looks for the root.
    void Destroy() {
        if (data != nullptr) Destroy(HostHeap::Kept());
    }
    // The same through a heap that the caller loaded once for a run of texts.
    void Destroy(HostHeap heap) {
        if (data == nullptr || !heap.Held()) return;
        heap.Free(data);
        Forget();
    }

private:
    friend struct TextVector;

    // The rest is defined in wide_text_copies.h, inline for the vectors' loops.
    // As the public operations, through a heap the caller has loaded once for its whole run.
    [[nodiscard]] Result Reserve(HostHeap heap, uint32_t n);
    // As CopyFrom, giving Reserve's result so that a caller can tell a failed copy.
    [[nodiscard]] Result CopyFromChecked(HostHeap heap, const WideText& source);
    // Constructs a copy in raw storage of the vector's: the source's block was sized by a checked
    // Reserve or by the host, so its count needs no size check again. With the heap's negative
    // result the copy is empty.
    [[nodiscard]] Result ConstructCopy(HostHeap heap, const WideText& source);
    // As ConstructCopy of a text whose count the host set (a temporary StringAssign filled): its
    // size is checked first, and one that would wrap gives an empty copy and ERR_SIZE_WRAPS.
    [[nodiscard]] Result ConstructCheckedCopy(HostHeap heap, const WideText& source);
    // The source's units, the count and the terminator, into a block that has room for them.
    void TakeUnits(const WCHAR* source, uint32_t units);
    // As Assign with a null text: a non-empty text is cleared, its block and capacity stay.
    void Clear();
    // An empty text without a block; a block it held is the caller's to have given back.
    void Forget() {
        data = nullptr;
        count = 0;
        capacity = 0;
    }
    // The host copies the text in; without a root or StringAssign the text stays as it was.
    // Not examined: the text holds whatever the host wrote into it.
    void HostAssign(StringAssigner& assign, const WCHAR* text) {
        (void)assign(this, 0, 0xFFFF, text, 0, CODE_PAGE_UTF16);
    }
    // One text alone: its own assigner, which looks StringAssign up as a single call does.
    void HostAssign(const WCHAR* text) {
        StringAssigner assign;
        HostAssign(assign, text);
    }

    static const WCHAR EMPTY[1];  // one zero unit, never written
};

static_assert(sizeof(WideText) == 12, "the host reads and writes three words");
static_assert(offsetof(WideText, count) == 4 && offsetof(WideText, capacity) == 8,
              "data, count, capacity in this order");

}  // namespace plugin
