#include "kept_root.h"

#include <atomic>

namespace plugin {
namespace {
// Constant-initialised and trivially destroyed: no dependence on the runtime's start-up order.
std::atomic<HostRoot*> g_kept_root{nullptr};
}  // namespace

HostRoot* KeptRoot() { return g_kept_root.load(std::memory_order_acquire); }

void KeepRoot(HostRoot* root) { g_kept_root.store(root, std::memory_order_release); }

}  // namespace plugin
