/*
 * Keeps one plug-in host for the whole process and runs the shared checks against it. A walk
 * creates an enumerator on that host, gives it an input, drains it and closes it, and the counters
 * of host and emulator are read once the client is gone. Broken rules end in an abort, so callers
 * get no error to handle. Since the host outlives each input, anything left behind would show up
 * in the books of later ones.
 */
#include "fuzz_host.h"

#include <cstdio>
#include <cstdlib>

#include "c_heap_books.h"
#include "emu_books.h"
#include "minihost/plugin_image.h"
#include "support/result_codes.h"

namespace fuzzing {

using testing_support::ERR_END_OF_LIST;
using testing_support::ERR_NOT_SUPPORTED;
using testing_support::ERR_OPERATION_FAILED;

minihost::Host& FuzzHost() {
    // The static initialiser runs once, on the first call, and resets the emulation before the
    // host is made.
    static minihost::Host* host = [] {
        emu::Reset();
        minihost::Host* made = new minihost::Host();  // lives as long as the fuzzing process
        // Starts at -1 so that a Load that leaves it untouched is not taken for success.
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

std::vector<std::u16string> Walk(minihost::ObjPtrClient& enumerator, size_t bound) {
    std::vector<std::u16string> paths;
    // The step that answers the end counts too, so a bound of 64 allows at most 63 paths.
    for (size_t step = 0; step < bound; ++step) {
        const int32_t result = enumerator.Next();
        if (result == ERR_END_OF_LIST) return paths;
        Require(result == 0, "Next answered neither a path nor the end");
        paths.push_back(enumerator.Output());
    }
    Require(false, "the walk does not end");
    return paths;
}

std::vector<std::u16string> AllLibraryFolders() {
    minihost::Host& host = FuzzHost();
    std::vector<std::u16string> paths;
    {
        minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().at(0));
        Require(enumerator.Create() == 0 && enumerator.Init() == 0, "the enumerator cannot be made");
        Require(enumerator.SetInput(u"{A302545D-DEFF-464b-ABE8-61C8648D939B}"), "no input string");
        const int32_t collected = enumerator.InitDone();
        // Not supported: a system without the known-folder manager (before Windows 7).
        Require(collected == 0 || collected == ERR_OPERATION_FAILED || collected == ERR_NOT_SUPPORTED,
                "InitDone answered another code");
        // The walk also runs after a failed InitDone, to show that it then yields nothing.
        paths = Walk(enumerator, 1 << 16);
        Require(collected == 0 || paths.empty(), "a failed InitDone collected paths");
        for (const std::u16string& path : paths) Require(!path.empty(), "an empty path");
        Require(enumerator.Close() == 0 && enumerator.Destroy() == 0, "Close or destruction failed");
    }
    return paths;
}

uint8_t Bytes::Byte() { return at_ < size_ ? data_[at_++] : 0; }

uint32_t Bytes::Word() {
    uint32_t word = 0;
    // The lowest byte comes first: 01 02 00 00 gives 0x0201. The cast precedes the shift because a
    // byte would otherwise be shifted as a signed int.
    for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(Byte()) << (8 * i);
    return word;
}

std::u16string Bytes::RestAsText() {
    std::u16string text;
    // Both bytes of a unit must be there: 41 00 42 gives "A" and drops the 42.
    while (at_ + 1 < size_) {
        const char16_t unit = static_cast<char16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        if (unit == 0) break;
        text += unit;
    }
    // Uses up whatever follows a zero unit, so later reads give zeros.
    at_ = size_;
    return text;
}

}  // namespace fuzzing
