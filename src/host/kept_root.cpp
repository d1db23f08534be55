#include "kept_root.h"

#include <atomic>

#include "host_calls.h"

namespace plugin {
namespace {
// Constant-initialised and trivially destroyed: no dependence on the runtime's start-up order.
std::atomic<HostRoot*> g_kept_root{nullptr};

SystemTableWord* RootSystemTable() { return &KeptRoot()->system_table; }
}  // namespace

HostRoot* KeptRoot() { return g_kept_root.load(std::memory_order_acquire); }

void KeepRoot(HostRoot* root) { g_kept_root.store(root, std::memory_order_release); }

Result HostMemAlloc(void** block, uint32_t bytes) {
    SystemTableWord* word = RootSystemTable();
    return SystemMemAlloc(word, block, bytes);
}

Result HostMemRealloc(void** block, void* old_block, uint32_t bytes) {
    HostRoot* root = KeptRoot();
    if (root == nullptr) return ERR_NO_HOST;
    return SystemMemRealloc(&root->system_table, block, old_block, bytes);
}

void HostMemFree(void* block) {
    SystemTableWord* word = RootSystemTable();
    (void)SystemMemFree(word, block);  // nothing is undone when the host answers otherwise
}

bool HostMemFreeIfRoot(void* block) {
    HostRoot* root = KeptRoot();
    if (root == nullptr) return false;
    (void)SystemMemFree(&root->system_table, block);  // as in HostMemFree
    return true;
}

}  // namespace plugin
