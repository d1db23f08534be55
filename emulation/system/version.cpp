// GetVersionExW with the version set by the tests, and the thread's last error.
#include "api/system_api.h"
#include "books/books_internal.h"

#include <cstring>

namespace {
// Each thread has its own value, so a failure on one thread doesn't change what another reads.
thread_local DWORD t_last_error = ERROR_SUCCESS;
}

DWORD WINAPI GetLastError() { return t_last_error; }
void WINAPI SetLastError(DWORD dwErrCode) { t_last_error = dwErrCode; }

BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
    emu::detail::Verdict verdict = emu::detail::Enter(emu::Api::GetVersionExW);
    // This stop comes before the argument checks, so it gives ERROR_INVALID_DATA even for a null
    // pointer.
    if (!verdict.proceed()) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    if (lpVersionInformation == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // The caller must set the size before the call: it tells which of the two structures the
    // pointer leads to, and nothing is written until it matches one of them.
    DWORD size = lpVersionInformation->dwOSVersionInfoSize;
    if (size != sizeof(OSVERSIONINFOW) && size != sizeof(OSVERSIONINFOEXW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    emu::detail::Version version = emu::detail::CurrentVersion();
    lpVersionInformation->dwMajorVersion = version.major;
    lpVersionInformation->dwMinorVersion = version.minor;
    lpVersionInformation->dwBuildNumber = version.build;
    lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(lpVersionInformation->szCSDVersion, 0, sizeof lpVersionInformation->szCSDVersion);
    // These fields lie past the end of the shorter structure, so they may be written only when the
    // caller gave the longer size.
    if (size == sizeof(OSVERSIONINFOEXW)) {
        auto* extended = reinterpret_cast<LPOSVERSIONINFOEXW>(lpVersionInformation);
        extended->wServicePackMajor = 0;
        extended->wServicePackMinor = 0;
        extended->wSuiteMask = 0;
        extended->wProductType = 1;  // a workstation
        extended->wReserved = 0;
    }
    return TRUE;
}
