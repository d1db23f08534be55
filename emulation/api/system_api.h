// The system-information calls: the version query and the thread's last error.
#pragma once

#include "win_types.h"

typedef struct _OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
} OSVERSIONINFOW, *POSVERSIONINFOW, *LPOSVERSIONINFOW;
static_assert(sizeof(OSVERSIONINFOW) == 276, "the SDK's size");

typedef struct _OSVERSIONINFOEXW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
} OSVERSIONINFOEXW, *POSVERSIONINFOEXW, *LPOSVERSIONINFOEXW;
static_assert(sizeof(OSVERSIONINFOEXW) == 284, "the SDK's size");

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Fills the structure with the emulated system's version. Fails (FALSE, last error
// ERROR_INSUFFICIENT_BUFFER) unless dwOSVersionInfoSize is the size of OSVERSIONINFOW or OSVERSIONINFOEXW.
BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD dwErrCode);
