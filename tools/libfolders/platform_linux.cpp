#include "platform.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "emu_books.h"
#include "emu_machine.h"
#include "minihost/plugin_image.h"
#include "recorder.h"
#include "shell_view.h"
#include "text_utf8.h"

namespace {

std::u16string g_language = emu::Profile().language;  // of the profile installed here

// The quoted text in an answer such as `item=0x00000000 name=0x00000000 "C:\Users\Anna"`.
bool QuotedIn(const std::string& value, std::u16string* text) {
    size_t end = 0;
    const size_t quote = value.find('"');
    return quote != std::string::npos && libfolders::ReadQuoted(value, quote, text, &end);
}

// The quoted paths of a child's recorded `folder N` answers.
std::vector<std::u16string> RecordedFolders(const libfolders::Recording& recording, const std::string& key) {
    std::vector<std::u16string> paths;
    for (int i = 1;; ++i) {
        const libfolders::Answer* folder = recording.Find(key + " folder " + std::to_string(i));
        if (folder == nullptr) return paths;
        std::u16string path;
        if (QuotedIn(folder->value, &path)) paths.push_back(path);
    }
}

// A recording keeps no list of the folders that could not be reached. A library whose folder list
// answered S_FALSE had some: each folder the emulated shell gives for it that the recording does not
// list is made missing, so the emulation leaves out the same ones.
void MissingFromRecording(const libfolders::Recording& recording, emu::Profile* profile) {
    const std::string suffix = " folders";
    std::vector<std::string> partial;  // the keys of the libraries with folders left out
    for (const libfolders::Answer& answer : recording.Answers())
        if (answer.key.size() > suffix.size() &&
            answer.key.compare(answer.key.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            answer.value.compare(0, 14, "get=0x00000001") == 0)
            partial.push_back(answer.key.substr(0, answer.key.size() - suffix.size()));
    if (partial.empty()) return;
    emu::UseProfile(*profile);
    libfolders::Recording emulated;
    {
        libfolders::ComScope com;
        emulated = libfolders::RecordShell(nullptr);
    }
    for (const std::string& key : partial) {
        const std::vector<std::u16string> given = RecordedFolders(recording, key);
        for (const std::u16string& path : RecordedFolders(emulated, key))
            if (std::find(given.begin(), given.end(), path) == given.end()) profile->missing.push_back(path);
    }
}

}  // namespace

bool UseProfileDirectory(const std::string& directory, std::string* error) {
    return UseRecordedMachine(directory, libfolders::Recording(), error);
}

bool UseRecordedMachine(const std::string& directory, const libfolders::Recording& recording, std::string* error) {
    using namespace libfolders;
    emu::Profile profile;
    if (!emu::ReadProfileDirectory(directory, &profile, error)) return false;
    if (const Answer* language = recording.Find(KEY_LANGUAGE)) profile.language = FromUtf8(language->value);
    std::u16string home;
    if (const Answer* user = recording.Find(KEY_USER_PROFILE); user != nullptr && QuotedIn(user->value, &home))
        profile.home = home;
    // A shell that has no Libraries folder is a system from before libraries.
    if (const Answer* libraries = recording.Find(KEY_LIBRARIES))
        profile.libraries_folder = libraries->value == "0x00000000";
    unsigned major = 0, minor = 0, build = 0;
    if (const Answer* system = recording.Find(KEY_SYSTEM);
        system != nullptr && std::sscanf(system->value.c_str(), "%u.%u.%u", &major, &minor, &build) == 3)
        profile.system = emu::SystemVersion{major, minor, build};
    unsigned long created = 0;
    if (const Answer* manager = recording.Find(KEY_MANAGER);
        manager != nullptr && std::sscanf(manager->value.c_str(), "0x%lx", &created) == 1 &&
        static_cast<HRESULT>(created) < 0)
        emu::FailKnownFolderManagerCreation(static_cast<HRESULT>(created));
    MissingFromRecording(recording, &profile);
    emu::UseProfile(profile);
    g_language = profile.language;
    return true;
}

minihost::ImageEntryFn FindEntry(const char*, std::string* error) {
    return minihost::FindPluginEntry("shell_libraries.dll", error);
}

std::string UiLanguage() { return ToUtf8(g_language); }

bool ReadWholeFile(const std::u16string& path, std::string* bytes) { return emu::ReadLibraryFile(path, bytes); }
