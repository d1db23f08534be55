#include "platform.h"

#include <cstdio>

#include "emu_books.h"
#include "emu_profile.h"
#include "minihost/plugin_image.h"
#include "text_utf8.h"

namespace {

std::u16string g_language = emu::Profile().language;  // of the profile installed here

// The quoted text in an answer such as `item=0x00000000 name=0x00000000 "C:\Users\Anna"`.
bool QuotedIn(const std::string& value, std::u16string* text) {
    size_t end = 0;
    const size_t quote = value.find('"');
    return quote != std::string::npos && libfolders::ReadQuoted(value, quote, text, &end);
}

}  // namespace

bool UseProfileDirectory(const std::string& directory, std::string* error) {
    emu::Profile profile;
    if (!emu::ReadProfileDirectory(directory, &profile, error)) return false;
    emu::UseProfile(profile);
    g_language = profile.language;
    return true;
}

bool UseRecordedMachine(const std::string& directory, const libfolders::Recording& recording, std::string* error) {
    emu::Profile profile;
    if (!emu::ReadProfileDirectory(directory, &profile, error)) return false;
    if (const libfolders::Answer* language = recording.Find("language")) profile.language = FromUtf8(language->value);
    std::u16string home;
    if (const libfolders::Answer* user = recording.Find("user-profile"); user != nullptr && QuotedIn(user->value, &home))
        profile.home = home;
    // A shell that has no Libraries folder is a system from before libraries.
    if (const libfolders::Answer* libraries = recording.Find("libraries"))
        profile.libraries_folder = libraries->value == "0x00000000";
    unsigned major = 0, minor = 0, build = 0;
    if (const libfolders::Answer* system = recording.Find("system");
        system != nullptr && std::sscanf(system->value.c_str(), "%u.%u.%u", &major, &minor, &build) == 3)
        emu::SetVersion(major, minor, build);
    unsigned long created = 0;
    if (const libfolders::Answer* manager = recording.Find("manager");
        manager != nullptr && std::sscanf(manager->value.c_str(), "0x%lx", &created) == 1 &&
        static_cast<HRESULT>(created) < 0)
        emu::FailKnownFolderManagerCreation(static_cast<HRESULT>(created));
    emu::UseProfile(profile);
    g_language = profile.language;
    return true;
}

minihost::ImageEntryFn FindEntry(const char*, std::string* error) {
    return minihost::FindPluginEntry("shell_libraries.dll", error);
}

std::string UiLanguage() { return ToUtf8(g_language); }

bool ReadWholeFile(const std::u16string& path, std::string* bytes) { return emu::ReadLibraryFile(path, bytes); }
