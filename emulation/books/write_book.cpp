// The book of writes the callers asked for, and of their unbalanced CoUninitialize calls. Both are
// faults of the caller, rare by nature, so a lock and a string per entry cost nothing that matters.
#include "books_internal.h"

#include <mutex>

namespace emu {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_writes;
std::atomic<unsigned long> g_unbalanced{0};
std::atomic<unsigned> g_idlist_failure_at{0};  // 0: none armed
std::atomic<unsigned> g_idlists_since{0};

}  // namespace

namespace detail {

void RecordWrite(std::string text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_writes.push_back(std::move(text));
}

void CountUnbalancedUninitialize() { ++g_unbalanced; }

bool IdListAllocationFails() {
    const unsigned at = g_idlist_failure_at.load(std::memory_order_relaxed);
    if (at == 0) return false;
    if (++g_idlists_since != at) return false;
    g_idlist_failure_at = 0;
    return true;
}

void ResetWrites() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_writes.clear();
    g_unbalanced = 0;
    g_idlist_failure_at = 0;
}

}  // namespace detail

void FailIdListAllocation(unsigned nth) {
    g_idlists_since = 0;
    g_idlist_failure_at = nth;
}

std::vector<std::string> Writes() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_writes;
}

unsigned long UnbalancedUninitializes() { return g_unbalanced.load(); }

}  // namespace emu
