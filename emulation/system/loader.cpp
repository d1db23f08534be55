/*
 * Wraps DllMain to count process attaches and detaches, and refuses a detach while no attach is in
 * force.
 */
#include "api/loader.h"

#include <atomic>

namespace emu {
namespace {
std::atomic<int> g_attached{0};
std::atomic<int> g_attaches{0};
std::atomic<int> g_detaches{0};
}  // namespace

BOOL WINAPI ImageEntry(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        // Counted before DllMain runs, so an attach that DllMain refuses is in the books too. A
        // detach is counted only after DllMain returns.
        g_attaches++;
        g_attached = 1;
        return DllMain(module, reason, reserved);
    case DLL_PROCESS_DETACH: {
        if (g_attached.load() <= 0) return FALSE;
        BOOL result = DllMain(module, reason, reserved);
        g_detaches++;
        g_attached = 0;
        return result;
    }
    default:  // thread notifications and the host's own reasons pass straight through
        return DllMain(module, reason, reserved);
    }
}

RuntimeBooks GetRuntimeBooks() { return RuntimeBooks{g_attaches.load(), g_detaches.load()}; }

}  // namespace emu
