// What a shipped image may import: functions of these system DLLs only, and none of the calls that
// Windows XP lacks (the plug-in finds those at run time). One list for the PE tests and for
// scripts/check-dll, which reads the quoted names of this file.
#pragma once

namespace pe_check {

constexpr const char* SYSTEM_DLLS[] = {"kernel32.dll", "msvcrt.dll", "ole32.dll",
                                       "shell32.dll",  "user32.dll", "advapi32.dll"};

constexpr const char* CALLS_XP_LACKS[] = {"SHGetKnownFolderIDList", "SHGetKnownFolderItem",
                                          "SHCreateItemFromIDList", "SHCreateItemFromRelativeName",
                                          "SHBindToObject",         "swscanf_s"};

}  // namespace pe_check
