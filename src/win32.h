// The one door to the Windows API for every file of the plug-in.
// On Windows: the SDK's own headers. Elsewhere: the emulation, which declares the same names.
#pragma once

#if defined(_WIN32)
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#  include <objbase.h>
#  include <shlobj.h>
#  include <shobjidl.h>
#  include <knownfolders.h>
#  include <wchar.h>
// A UTF-16 literal: wchar_t is 16 bits on Windows.
#  define W16(s) L##s
#  include "win32_runtime.h"
#else
#  include "windows_emulated.h"
#endif

// The host framework's convention: arguments on the stack, removed by the caller.
#if defined(_MSC_VER)
#  define HOSTCALL __cdecl
#else
#  define HOSTCALL __attribute__((cdecl))
#endif

static_assert(sizeof(void*) == 4, "the plug-in and its host are 32-bit");
static_assert(sizeof(WCHAR) == 2, "text is UTF-16");
