// The DLL's entry point where the plug-in links the system msvcrt.dll in place of the Visual Studio
// C runtime (the clang-cl build): what that runtime's DLL start-up does for this DLL, no more.
// msvcrt.dll sets itself up when it is loaded, so what is left is the /GS cookie, the C++
// initialisers (this DLL has none; a later one would run here, in the order the linker laid them
// out) and then DllMain, which gets every reason, the host's 100 included, exactly as it came.
#include "stack_cookie.h"
#include "win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

namespace {

using Initialiser = void(__cdecl*)();

// The linker sorts the .CRT$XC* sections by name: everything the compiler puts in .CRT$XCU lies
// between these two markers.
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
__declspec(allocate(".CRT$XCA")) const Initialiser g_first_initialiser = nullptr;
__declspec(allocate(".CRT$XCZ")) const Initialiser g_last_initialiser = nullptr;

void RunInitialisers() {
    // The linker may pad between the sections with zeros: a null slot is skipped.
    for (const Initialiser* at = &g_first_initialiser + 1; at < &g_last_initialiser; ++at) {
        if (*at != nullptr) (*at)();
    }
}

}  // namespace

// No cookie check here: the cookie changes while this function runs.
extern "C" __declspec(safebuffers) BOOL WINAPI _DllMainCRTStartup(HINSTANCE module, DWORD reason,
                                                                  LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        system_crt::InitStackCookie();
        RunInitialisers();
    }
    return DllMain(module, reason, reserved);
}
