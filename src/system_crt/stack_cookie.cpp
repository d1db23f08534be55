// The stack-buffer check of /GS, as the Visual Studio runtime provides it: the cookie that the
// compiler's prologues place below local buffers, set once per process before any checked
// function runs, and the check of the epilogues, which ends the process on a mismatch.
#include "stack_cookie.h"

#include "win32.h"

// The value until the start-up sets a real one (the same placeholder Visual Studio uses).
extern "C" uintptr_t __security_cookie = 0xBB40E64E;

namespace system_crt {

// No cookie check in the function that changes the cookie.
__declspec(safebuffers) void InitStackCookie() {
    if (__security_cookie != 0xBB40E64E) return;  // set by an earlier attach
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    uintptr_t cookie = now.dwLowDateTime ^ now.dwHighDateTime;
    cookie ^= GetCurrentProcessId() ^ (GetCurrentThreadId() << 8);
    cookie ^= static_cast<uintptr_t>(counter.LowPart) ^ static_cast<uintptr_t>(counter.HighPart);
    cookie ^= reinterpret_cast<uintptr_t>(&cookie);
    // The placeholder itself, or a value with the top 16 bits clear, would be easy to guess.
    if (cookie == 0xBB40E64E) cookie = 0xBB40E64F;
    if ((cookie & 0xFFFF0000u) == 0) cookie |= (cookie | 0x4711u) << 16;
    __security_cookie = cookie;
}

}  // namespace system_crt

extern "C" void __fastcall __security_check_cookie(uintptr_t cookie) {
    if (cookie == __security_cookie) return;
    // The stack is not to be trusted any more: no unwinding, no handler, the process ends.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_STACK_BUFFER_OVERRUN));
}
