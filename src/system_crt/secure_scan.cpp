// swscanf_s for the build that links the system msvcrt.dll (clang-cl): the Visual Studio runtime
// has its own, linked into the DLL; msvcrt.dll has one only from Vista on, so a static import
// would keep the DLL from loading on XP. The call is passed on, arguments untouched, to what
// FindSwscanfS finds at run time (msvcrt.dll's, or a stand-in that converts nothing).
#include "win32.h"

extern "C" win32_runtime::SwscanfS __cdecl system_crt_find_swscanf_s() { return win32_runtime::FindSwscanfS(); }

// A tail jump keeps the caller's variable argument list as it is: the callee returns straight to
// the caller, which removes the arguments (cdecl). The lookup may change only eax, ecx and edx.
extern "C" __declspec(naked) int __cdecl swscanf_s(const wchar_t*, const wchar_t*, ...) {
    __asm call system_crt_find_swscanf_s
    __asm jmp eax
}
