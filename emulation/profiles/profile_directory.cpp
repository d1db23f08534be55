// A profile from a directory: its library files, the machine's settings in profile.txt, and the
// library files of its Desktop subdirectory.
#include "emu_profile.h"

#include "text/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace emu {
namespace {

namespace fs = std::filesystem;

const char kSettingsFile[] = "profile.txt";
const char kDesktopDirectory[] = "Desktop";

// The library files of a directory, in the order of their names; false when it cannot be read.
bool ReadLibraries(const fs::path& directory, std::vector<Library>* libraries) {
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error) return false;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : entries) {
        std::u16string extension = detail::Utf8ToUtf16(entry.path().extension().string());
        if (entry.is_regular_file(error) && detail::EqualFolded(extension, u".library-ms")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        libraries->push_back(ReadLibraryDescription(detail::Utf8ToUtf16(file.filename().string()), content.str()));
    }
    return true;
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool IsLanguageTag(const std::string& tag) {
    if (tag.empty() || tag.size() > 35) return false;
    for (char c : tag)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// profile.txt: one setting a line, "KEY VALUE"; blank lines and lines starting with # are ignored.
bool ReadSettings(const fs::path& file, Profile* profile, std::string* error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return true;  // no settings: the defaults
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::size_t space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : Trim(line.substr(space));
        const std::u16string text = detail::Utf8ToUtf16(value);
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        if (value.empty()) {
            *error = where + "\"" + key + "\" needs a value";
            return false;
        }
        if (key == "language") {
            if (!IsLanguageTag(value)) {
                *error = where + "\"" + value + "\" is no language tag (such as de-DE)";
                return false;
            }
            profile->language = text;
        } else if (key == "user") {
            profile->user = text;
        } else if (key == "home") {
            profile->home = text;
        } else if (key == "libraries-folder") {
            if (value != "absent" && value != "present") {
                *error = where + "libraries-folder is \"absent\" or \"present\"";
                return false;
            }
            profile->libraries_folder = value == "present";
        } else if (key == "missing") {
            profile->missing.push_back(text);
        } else if (key == "offline") {
            profile->offline.push_back(text);
        } else {
            *error = where + "unknown setting \"" + key + "\" (language, user, home, missing, offline, libraries-folder)";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadLibraryDirectory(const std::string& directory, Profile* profile) {
    return ReadLibraries(directory, &profile->libraries);
}

bool ReadProfileDirectory(const std::string& directory, Profile* profile, std::string* error) {
    const fs::path root(directory);
    if (!ReadLibraries(root, &profile->libraries)) {
        *error = "cannot read the library descriptions in " + directory;
        return false;
    }
    if (!ReadSettings(root / kSettingsFile, profile, error)) return false;
    std::error_code status;
    if (fs::is_directory(root / kDesktopDirectory, status)) {
        std::vector<Library> desktop;
        if (!ReadLibraries(root / kDesktopDirectory, &desktop)) {
            *error = "cannot read the library descriptions in " + (root / kDesktopDirectory).string();
            return false;
        }
        const std::u16string desktop_folder = HomeOf(*profile) + u"\\Desktop";
        for (Library& library : desktop) profile->placed.push_back({desktop_folder, std::move(library)});
    }
    return true;
}

bool UseProfileDirectory(const std::string& directory, std::string* error) {
    Profile profile;
    std::string ignored;
    if (!ReadProfileDirectory(directory, &profile, error != nullptr ? error : &ignored)) return false;
    UseProfile(profile);
    return true;
}

}  // namespace emu
