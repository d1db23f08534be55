#include "books.h"

#include "bench_host.h"
#include "emu_books.h"

namespace bench {

uint64_t HostHeapCalls() {
    const minihost::HeapBooks books = TheHost().GetHeap().Books();
    return books.alloc_calls + books.realloc_calls + books.free_calls;
}

uint64_t ShellCalls() {
    uint64_t calls = 0;
    for (int index = 0; index < static_cast<int>(emu::Api::Count); ++index) {
        const emu::Api api = static_cast<emu::Api>(index);
        // These two are CoCreateInstance calls counted a second time, by class.
        if (api == emu::Api::CreateKnownFolderManager || api == emu::Api::CreateShellLibrary) continue;
        calls += emu::CallCount(api);
    }
    return calls;
}

}  // namespace bench
