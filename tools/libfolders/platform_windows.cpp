#include "platform.h"

#include "check/text_utf8.h"
#include "minihost/plugin_image.h"
#include "win32.h"

bool UseProfileDirectory(const std::string&, std::string* error) {
    *error = "--profile serves the emulated shell only; on Windows the user's own libraries are used";
    return false;
}

// shell_libraries.dll is looked for beside the program. It is loaded here by its wide path, which
// may hold any letter; the loader then finds it again by its name alone.
minihost::ImageEntryFn FindEntry(std::string* error) {
    WCHAR own[32768];
    const DWORD length = GetModuleFileNameW(nullptr, own, sizeof own / sizeof own[0]);
    std::u16string path(reinterpret_cast<const char16_t*>(own), length);
    const size_t slash = path.find_last_of(u"\\/");
    path = (slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1)) + u"shell_libraries.dll";
    if (LoadLibraryW(reinterpret_cast<const WCHAR*>(path.c_str())) == nullptr) {
        *error = "cannot load " + ToUtf8(path) + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    return minihost::FindPluginEntry("shell_libraries.dll", error);
}

std::string LoadProblem(const std::u16string&) { return std::string(); }

std::string LanguageNote() { return std::string(); }
