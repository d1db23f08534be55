/*
 * Builds one mini host with the plug-in loaded on the first call and hands that same host to later
 * callers. After an input, the books of the host, the emulated COM and the C heap are compared
 * with zero, and a difference ends the process. The byte reader turns raw input into numbers and
 * text and stays within the given size.
 */
#include "fuzz_host.h"

#include <cstdio>
#include <cstdlib>

#include "c_heap_books.h"
#include "emu_books.h"
#include "minihost/plugin_image.h"

namespace fuzzing {

minihost::Host& FuzzHost() {
    static minihost::Host* host = [] {
        emu::Reset();
        minihost::Host* made = new minihost::Host();  // lives as long as the fuzzing process
        int32_t registration = -1;
        const minihost::ImageEntryFn entry = minihost::FindPluginEntry("shell_libraries.dll", nullptr);
        Require(made->Load(entry, &registration) == 1 && registration == 0, "the plug-in did not load");
        return made;
    }();
    return *host;
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken rule: %s\n", what);
    std::abort();
}

void RequireBooksBalanced() {
    minihost::Host& host = FuzzHost();
    const minihost::HeapBooks heap = host.GetHeap().Books();
    Require(heap.live_blocks == 0, "host blocks left");
    Require(heap.bad_frees == 0, "a bad host free");
    Require(host.LiveStrings() == 0, "StringObjects left open");
    Require(emu::LiveObjectCount() == 0, "COM objects left");
    const emu::TaskMemoryBooks task = emu::TaskMemory();
    Require(task.blocks == 0, "task memory left");
    Require(task.bad_frees == 0, "a bad task-memory free");
    Require(emu::ComInitOutstanding() == 0, "COM initialisations left");
    Require(emu::CHeap().live_blocks == 0, "C-heap blocks left");
}

uint8_t Bytes::Byte() { return at_ < size_ ? data_[at_++] : 0; }

uint32_t Bytes::Word() {
    uint32_t word = 0;
    // The lowest byte comes first: 01 02 00 00 gives 0x0201. Missing bytes count as zero, so a
    // short input still yields a word.
    for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(Byte()) << (8 * i);
    return word;
}

std::u16string Bytes::RestAsText() {
    std::u16string text;
    // A unit needs two bytes, so a lone last byte stops the loop.
    while (at_ + 1 < size_) {
        const char16_t unit = static_cast<char16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        if (unit == 0) break;
        text += unit;
    }
    // Bytes behind a zero unit are skipped as well, so later reads give zeros.
    at_ = size_;
    return text;
}

}  // namespace fuzzing
