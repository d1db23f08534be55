// The COM task allocator, with books of every live block.
#include "task_memory.h"

#include "books/books_internal.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace emu {
namespace {

struct Block {
    // The size as asked for: a request for 0 is booked as 0, although one byte is allocated.
    std::size_t bytes;
    detail::BlockKind kind;
};

// Guards the books below. While it is free, g_bytes equals the sum of bytes over g_blocks.
std::mutex g_mutex;
std::unordered_map<void*, Block> g_blocks;
std::size_t g_bytes = 0;
std::size_t g_bad_frees = 0;

}  // namespace

namespace detail {

void* TaskAlloc(std::size_t bytes, BlockKind kind) {
    // The kind is tested first, so only IDList requests advance the armed countdown.
    if (kind == BlockKind::IdList && IdListAllocationFails()) return nullptr;
    // malloc(0) may return null, which callers would take for out of memory.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_blocks[block] = Block{bytes, kind};
    g_bytes += bytes;
    return block;
}

void* TaskRealloc(void* block, std::size_t bytes) {
    if (block == nullptr) return TaskAlloc(bytes, BlockKind::Plain);
    if (bytes == 0) {
        // Must come before the lock is taken: TaskFree locks g_mutex itself, and a std::mutex
        // cannot be locked twice by one thread.
        TaskFree(block);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_blocks.find(block);
    if (found == g_blocks.end()) {
        ++g_bad_frees;
        return nullptr;
    }
    // The lock is held across the move, so another thread that is handed the old address cannot
    // book it before the old entry is gone.
    void* moved = std::realloc(block, bytes);
    if (moved == nullptr) return nullptr;  // the old block stays valid
    Block kept = found->second;
    // With 250 bytes booked, shrinking a block from 100 to 40 leaves 190.
    g_bytes = g_bytes - kept.bytes + bytes;
    // Erase comes before insert because realloc may return the same address; the other way round,
    // the new entry would be lost.
    g_blocks.erase(found);
    g_blocks[moved] = Block{bytes, kept.kind};
    return moved;
}

void TaskFree(void* block) {
    if (block == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto found = g_blocks.find(block);
        if (found == g_blocks.end()) {
            ++g_bad_frees;  // never ours, or freed twice: left alone
            return;
        }
        g_bytes -= found->second.bytes;
        // The entry goes before the memory does: once freed, the address may be given to another
        // thread, whose new entry must not be the one erased.
        g_blocks.erase(found);
    }
    std::free(block);
}

LPWSTR TaskString(const std::u16string& text) {
    // The terminating zero is included: "Music" takes 6 units, 12 bytes.
    std::size_t bytes = (text.size() + 1) * sizeof(WCHAR);
    auto* copy = static_cast<LPWSTR>(TaskAlloc(bytes, BlockKind::Name));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

}  // namespace detail

TaskMemoryBooks TaskMemory() {
    std::lock_guard<std::mutex> lock(g_mutex);
    TaskMemoryBooks books{g_blocks.size(), g_bytes, 0, 0, g_bad_frees};
    // Only IDLists and names are counted by kind; plain blocks are what remains of the total.
    for (const auto& entry : g_blocks) {
        if (entry.second.kind == detail::BlockKind::IdList) ++books.idlists;
        if (entry.second.kind == detail::BlockKind::Name) ++books.names;
    }
    return books;
}

}  // namespace emu

LPVOID STDAPICALLTYPE CoTaskMemAlloc(SIZE_T cb) {
    if (!emu::detail::Enter(emu::Api::CoTaskMemAlloc).proceed()) return nullptr;
    return emu::detail::TaskAlloc(cb, emu::detail::BlockKind::Plain);
}

LPVOID STDAPICALLTYPE CoTaskMemRealloc(LPVOID pv, SIZE_T cb) {
    // A refused call leaves pv allocated and booked, as a failed realloc does.
    if (!emu::detail::Enter(emu::Api::CoTaskMemRealloc).proceed()) return nullptr;
    return emu::detail::TaskRealloc(pv, cb);
}

void STDAPICALLTYPE CoTaskMemFree(LPVOID pv) {
    emu::detail::Enter(emu::Api::CoTaskMemFree);
    emu::detail::TaskFree(pv);
}
