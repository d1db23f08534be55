#include "api/c_heap.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace emu {
namespace {

std::mutex g_lock;
std::unordered_set<void*>& Blocks() {
    static std::unordered_set<void*>* blocks = new std::unordered_set<void*>();  // never destroyed
    return *blocks;
}
unsigned long g_mallocs = 0, g_reallocs = 0, g_frees = 0;
std::vector<std::size_t>& ReallocSizes() {
    static std::vector<std::size_t>* sizes = new std::vector<std::size_t>();  // never destroyed
    return *sizes;
}
unsigned g_fail_malloc = 0, g_fail_realloc = 0;

bool Take(unsigned& countdown) {
    if (countdown == 0) return false;
    return --countdown == 0;
}

}  // namespace

CHeapBooks CHeap() {
    std::lock_guard<std::mutex> guard(g_lock);
    return CHeapBooks{Blocks().size(), g_mallocs, g_reallocs, g_frees, ReallocSizes()};
}

void ResetCHeapCounts() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_mallocs = g_reallocs = g_frees = 0;
    g_fail_malloc = g_fail_realloc = 0;
    ReallocSizes().clear();
}

void FailMalloc(unsigned nth) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_fail_malloc = nth;
}

void FailRealloc(unsigned nth) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_fail_realloc = nth;
}

}  // namespace emu


extern "C" void* emu_crt_malloc(std::size_t bytes) {
    std::lock_guard<std::mutex> guard(emu::g_lock);
    emu::g_mallocs++;
    if (emu::Take(emu::g_fail_malloc)) return nullptr;
    void* block = std::malloc(bytes);
    if (block != nullptr) emu::Blocks().insert(block);
    return block;
}

extern "C" void* emu_crt_realloc(void* block, std::size_t bytes) {
    std::lock_guard<std::mutex> guard(emu::g_lock);
    emu::g_reallocs++;
    emu::ReallocSizes().push_back(bytes);
    if (emu::Take(emu::g_fail_realloc)) return nullptr;
    void* moved = std::realloc(block, bytes);
    if (moved != nullptr) {
        if (block != nullptr) emu::Blocks().erase(block);
        emu::Blocks().insert(moved);
    }
    return moved;
}

extern "C" void emu_crt_free(void* block) {
    std::lock_guard<std::mutex> guard(emu::g_lock);
    emu::g_frees++;
    if (block != nullptr) emu::Blocks().erase(block);
    std::free(block);
}
