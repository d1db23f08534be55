#include "platform.h"

#include "check/text_utf8.h"
#include "minihost/plugin_image.h"
#include "win32.h"

namespace {

// The tool writes UTF-8: a console shows it as such for as long as the program runs, and gets its
// own code page back after (the console is the user's, shared with the shell that started us).
class Utf8Console {
public:
    Utf8Console() : previous_(GetConsoleOutputCP()) {
        if (previous_ != 0 && previous_ != CP_UTF8) SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console() {
        if (previous_ != 0 && previous_ != CP_UTF8) SetConsoleOutputCP(previous_);
    }

private:
    UINT previous_;
};
const Utf8Console utf8_console;

}  // namespace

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
