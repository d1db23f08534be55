// The recording's system on Windows: the real shell, which no recording can replace.
#include <cstdio>
#include <cstring>

#include "check/text_utf8.h"
#include "machine.h"
#include "win32.h"

namespace libfolders {

// LCIDToLocaleName is there from Vista on: found at run time, with the number as the answer before.
std::string UiLanguage() {
    const LANGID language = GetUserDefaultUILanguage();
    typedef int(WINAPI * LcidToName)(LCID, LPWSTR, int, DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    // Null when the export is missing, which leads to the number below instead of a call through a
    // null pointer.
    const LcidToName to_name =
        kernel != nullptr ? reinterpret_cast<LcidToName>(reinterpret_cast<void*>(GetProcAddress(kernel, "LCIDToLocaleName")))
                          : nullptr;
    WCHAR name[LOCALE_NAME_MAX_LENGTH] = {};
    // The function returns the length written, or 0 when it fails.
    if (to_name != nullptr && to_name(MAKELCID(language, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
        return ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(name)));
    char number[16];
    // Four hex digits, as in 0x0407 for German.
    std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(language));
    return number;
}

namespace {

std::string VersionText(DWORD major, DWORD minor, DWORD build) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

}  // namespace

// RtlGetVersion tells the real version whatever the manifest says (ntdll.dll has it from 2000 on);
// GetVersionExW, which tells this manifested program the same, is the answer without it.
Versions SystemVersions() {
    RTL_OSVERSIONINFOW version;
    std::memset(&version, 0, sizeof version);
    version.dwOSVersionInfoSize = sizeof version;
    typedef LONG(WINAPI * GetVersionFn)(RTL_OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const GetVersionFn get =
        ntdll != nullptr ? reinterpret_cast<GetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                         : nullptr;
    if ((get == nullptr || get(&version) != 0) && !GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)))
        return {"unknown", "unknown"};
    const std::string real = VersionText(version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber);
    // From 8.1 on a program that declares no later system in its manifest is told Windows 8's.
    const bool told_8 = version.dwMajorVersion > 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion >= 3);
    return {real, told_8 ? VersionText(6, 2, 9200) : real};
}

// Opened with every sharing mode: a file that another program holds open, even for writing or
// deleting, is still read.
bool ReadWholeFile(const std::u16string& path, std::string* bytes) {
    HANDLE file = CreateFileW(reinterpret_cast<const WCHAR*>(path.c_str()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes->clear();
    char buffer[4096];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != 0) && read > 0) bytes->append(buffer, read);
    CloseHandle(file);
    return ok;
}

const char* TextLineEnd() { return "\r\n"; }

bool UseRecordedMachine(const std::string&, const Recording&, std::vector<std::string>*, std::string* error) {
    *error = "a recording is replayed on the emulated shell (the linux build); here the real shell answers";
    return false;
}

}  // namespace libfolders
