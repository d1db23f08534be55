/*
 * Serves malloc, realloc and free in one of two modes. In accounted mode each call takes g_lock,
 * is counted, and is checked against the set of live blocks, and an armed countdown can make one
 * malloc or realloc return null. In plain mode calls go straight to the C heap, and asking for the
 * books or arming a failure aborts the program. The switch to plain is refused while blocks are
 * live or a failure is armed, since plain calls would leave both out of date.
 */
#include "api/c_heap.h"
#include "books/c_heap_books.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace emu {
namespace {

std::mutex g_lock;
// Kept alive past static destruction because other destructors may still free blocks at exit.
std::unordered_set<void*>& Blocks() {
    static std::unordered_set<void*>* blocks = new std::unordered_set<void*>();  // never destroyed
    return *blocks;
}
unsigned long g_mallocs = 0, g_reallocs = 0, g_frees = 0, g_bad_frees = 0;
std::vector<std::size_t>& ReallocSizes() {
    static std::vector<std::size_t>* sizes = new std::vector<std::size_t>();  // never destroyed
    return *sizes;
}
unsigned g_fail_malloc = 0, g_fail_realloc = 0;
// Read without the lock on every call; written only with the lock held.
std::atomic<bool> g_plain{false};

// The acquire pairs with the release stores in the two mode switches.
bool IsPlain() { return g_plain.load(std::memory_order_acquire); }

// Aborts rather than returning, since zero counts from a heap without books would pass for real
// ones.
void RefuseWhilePlain(const char* what) {
    if (!IsPlain()) return;
    std::fprintf(stderr, "emulation: %s asked of the plain C heap, which keeps no books\n", what);
    std::fflush(stderr);
    std::abort();
}

// Counts down to a single failure and then disarms: armed with 3, it answers false (2 left), false
// (1 left), true (0), and false from then on. Call with g_lock held.
bool Take(unsigned& countdown) {
    if (countdown == 0) return false;
    return --countdown == 0;
}

}  // namespace

CHeapBooks CHeap() {
    RefuseWhilePlain("the books");
    std::lock_guard<std::mutex> guard(g_lock);
    return CHeapBooks{Blocks().size(), g_mallocs, g_reallocs, g_frees, ReallocSizes(), g_bad_frees};
}

// Also disarms pending failures. The live blocks stay in the set, as they must still be recognised
// when freed, and the bad frees are kept too.
void ResetCHeapCounts() {
    RefuseWhilePlain("a reset of the counts");
    std::lock_guard<std::mutex> guard(g_lock);
    g_mallocs = g_reallocs = g_frees = 0;
    g_fail_malloc = g_fail_realloc = 0;
    ReallocSizes().clear();
}

void FailMalloc(unsigned nth) {
    RefuseWhilePlain("a failing malloc");
    std::lock_guard<std::mutex> guard(g_lock);
    g_fail_malloc = nth;
}

void FailRealloc(unsigned nth) {
    RefuseWhilePlain("a failing realloc");
    std::lock_guard<std::mutex> guard(g_lock);
    g_fail_realloc = nth;
}

bool UsePlainCHeap() {
    std::lock_guard<std::mutex> guard(g_lock);
    if (!Blocks().empty() || g_fail_malloc != 0 || g_fail_realloc != 0) return false;
    g_plain.store(true, std::memory_order_release);
    return true;
}

// Blocks taken in plain mode are not in the set, so they should be freed before this call;
// afterwards a free of one counts as bad and leaves it allocated.
void UseAccountedCHeap() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_plain.store(false, std::memory_order_release);
}

}  // namespace emu


// Plain: the C heap's own call and nothing else. Accounted: a call that meets the switch takes the
// mode it finds once it holds the lock.
extern "C" void* emu_crt_malloc(std::size_t bytes) {
    if (emu::IsPlain()) return std::malloc(bytes);
    std::lock_guard<std::mutex> guard(emu::g_lock);
    // Asked again because UsePlainCHeap may have run while this call waited for the lock; booking
    // a block now would break its rule that the set is empty in plain mode.
    if (emu::IsPlain()) return std::malloc(bytes);
    emu::g_mallocs++;
    if (emu::Take(emu::g_fail_malloc)) return nullptr;
    void* block = std::malloc(bytes);
    if (block != nullptr) emu::Blocks().insert(block);
    return block;
}

extern "C" void* emu_crt_realloc(void* block, std::size_t bytes) {
    if (emu::IsPlain()) return std::realloc(block, bytes);
    std::lock_guard<std::mutex> guard(emu::g_lock);
    if (emu::IsPlain()) return std::realloc(block, bytes);
    emu::g_reallocs++;
    // Noted before any check, so the sizes of refused and failed calls are listed too.
    emu::ReallocSizes().push_back(bytes);
    if (block != nullptr && emu::Blocks().count(block) == 0) {
        emu::g_bad_frees++;  // not ours to move: the caller keeps what it holds
        return nullptr;
    }
    // Placed after the ownership check, so a call with a foreign block does not use up the
    // countdown.
    if (emu::Take(emu::g_fail_realloc)) return nullptr;
    void* moved = std::realloc(block, bytes);
    if (moved != nullptr) {
        // Erase first: when the block did not move, erasing after the insert would drop it from
        // the set.
        if (block != nullptr) emu::Blocks().erase(block);
        emu::Blocks().insert(moved);
    }
    return moved;
}

extern "C" void emu_crt_free(void* block) {
    if (emu::IsPlain()) return std::free(block);
    std::lock_guard<std::mutex> guard(emu::g_lock);
    if (emu::IsPlain()) return std::free(block);
    emu::g_frees++;
    // A null free is counted as a call but is no bad free.
    if (block == nullptr) return;
    if (emu::Blocks().erase(block) == 0) {
        emu::g_bad_frees++;  // never ours, or freed twice: left alone
        return;
    }
    std::free(block);
}
