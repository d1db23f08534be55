/*
 * Builds ten small x86 jump stubs and hands out their addresses by position. A stub takes the
 * object from the stack, reads the method table in its word 0 and jumps through its own cell, so
 * the method runs as if called directly. The stubs are file-level assembly for GNU-style compilers
 * and naked functions for MSVC.
 */
#include "forwarding_entries.h"

// A tail jump is the only way to pass on an unknown argument list unchanged: the host's
// convention leaves the arguments to the caller, so the method returns straight to it.
#if defined(__GNUC__) && defined(__i386__)

#if defined(__ELF__)
#define FORWARD_TYPE(n) ".type plugin_forward_" #n ", @function\n"
#else
#define FORWARD_TYPE(n)
#endif

// On entry (%esp) holds the return address and 4(%esp) the object. Only eax changes. The offset is
// in bytes, 4 * n: entry 6 jumps through offset 24.
#define FORWARD(n, offset)               \
    ".p2align 4\n" FORWARD_TYPE(n)       \
    "plugin_forward_" #n ":\n"           \
    "  movl 4(%esp), %eax\n"             \
    "  movl (%eax), %eax\n"              \
    "  jmp *" #offset "(%eax)\n"

asm(".text\n"
    FORWARD(0, 0) FORWARD(1, 4) FORWARD(2, 8) FORWARD(3, 12) FORWARD(4, 16)
    FORWARD(5, 20) FORWARD(6, 24) FORWARD(7, 28) FORWARD(8, 32) FORWARD(9, 36));

// The asm label pins the exact symbol name, so no platform prefix keeps it from matching the label
// above.
#define DECLARE_FORWARD(n) extern "C" void HOSTCALL plugin_forward_##n() asm("plugin_forward_" #n);

#elif defined(_MSC_VER) && defined(_M_IX86)

// Naked, because a prologue's push would move the object away from [esp + 4].
#define DECLARE_FORWARD(n)                                        \
    extern "C" __declspec(naked) void HOSTCALL plugin_forward_##n() { \
        __asm mov eax, [esp + 4]                                  \
        __asm mov eax, [eax]                                      \
        __asm jmp dword ptr [eax + 4 * n]                         \
    }

#else
#error "forwarding entries are written for 32-bit x86"
#endif

DECLARE_FORWARD(0)
DECLARE_FORWARD(1)
DECLARE_FORWARD(2)
DECLARE_FORWARD(3)
DECLARE_FORWARD(4)
DECLARE_FORWARD(5)
DECLARE_FORWARD(6)
DECLARE_FORWARD(7)
DECLARE_FORWARD(8)
DECLARE_FORWARD(9)

namespace plugin {

HostEntry ForwardingEntry(int n) {
    static_assert(FORWARDING_ENTRY_COUNT == 10, "one entry per method position");
    switch (n) {
    case 0: return AsEntry(&plugin_forward_0);
    case 1: return AsEntry(&plugin_forward_1);
    case 2: return AsEntry(&plugin_forward_2);
    case 3: return AsEntry(&plugin_forward_3);
    case 4: return AsEntry(&plugin_forward_4);
    case 5: return AsEntry(&plugin_forward_5);
    case 6: return AsEntry(&plugin_forward_6);
    case 7: return AsEntry(&plugin_forward_7);
    case 8: return AsEntry(&plugin_forward_8);
    case 9: return AsEntry(&plugin_forward_9);
    default: return nullptr;
    }
}

}  // namespace plugin
