// A profile from a directory: its library files, the machine's settings in profile.txt, and the
// library files of its Desktop subdirectory.
#include "emu_profile.h"

#include "known_folder_table.h"
#include "text/guid_text.h"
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
const char kPublicDesktopDirectory[] = "PublicDesktop";
const char kPublicLibrariesDirectory[] = "PublicLibraries";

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

// A language tag's form: a primary subtag of two or three letters, then subtags of one to eight
// letters or digits, joined by hyphens ("de", "de-DE", "zh-Hant-TW", "sr-Latn-RS").
bool IsLanguageTag(const std::string& tag) {
    std::size_t start = 0;
    for (int index = 0;; ++index) {
        const std::size_t hyphen = tag.find('-', start);
        const std::string subtag = tag.substr(start, hyphen == std::string::npos ? std::string::npos : hyphen - start);
        const std::size_t most = index == 0 ? 3 : 8;
        if (subtag.size() < (index == 0 ? 2u : 1u) || subtag.size() > most) return false;
        for (char c : subtag) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter && (index == 0 || !(c >= '0' && c <= '9'))) return false;
        }
        if (hyphen == std::string::npos) return true;
        start = hyphen + 1;
    }
}

// "MAJOR.MINOR" or "MAJOR.MINOR.BUILD"; without a build, the build of that version's last release
// (Windows 7 SP1 7601, 8 9200, 8.1 9600, 10 22H2 19045).
bool ReadSystemVersion(const std::string& text, SystemVersion* version) {
    std::vector<unsigned> numbers;
    std::size_t at = 0;
    for (;;) {
        std::size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at || end - at > 5) return false;
        numbers.push_back(static_cast<unsigned>(std::stoul(text.substr(at, end - at))));
        if (end == text.size()) break;
        if (text[end] != '.' || numbers.size() == 3) return false;
        at = end + 1;
    }
    if (numbers.size() < 2) return false;
    version->major = numbers[0];
    version->minor = numbers[1];
    if (numbers.size() == 3) {
        version->build = numbers[2];
        return true;
    }
    struct Release {
        unsigned major, minor, build;
    };
    const Release releases[] = {{5, 1, 2600}, {6, 0, 6002}, {6, 1, 7601}, {6, 2, 9200}, {6, 3, 9600}, {10, 0, 19045}};
    version->build = 0;
    for (const Release& release : releases)
        if (release.major == version->major && release.minor == version->minor) version->build = release.build;
    return true;
}

// The line without its comment: a "#" at its start or after white space begins one (a "#" inside a
// word, as in "C#", is part of the value).
std::string WithoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// profile.txt: one setting a line, "KEY VALUE"; blank lines and comments are ignored. A setting that
// holds one value may be given once; "missing", "offline" and "moved" (once for each folder) a line each.
bool ReadSettings(const fs::path& file, Profile* profile, std::string* error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return true;  // no settings: the defaults
    std::string line;
    std::vector<std::string> given;  // the settings of one value met so far
    for (int number = 1; std::getline(stream, line); ++number) {
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        line = Trim(WithoutComment(line));
        if (line.empty()) continue;
        const std::size_t space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : Trim(line.substr(space));
        const std::u16string text = detail::Utf8ToUtf16(value);
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        if (value.empty()) {
            *error = where + "\"" + key + "\" needs a value";
            return false;
        }
        const bool single = key == "language" || key == "user" || key == "home" || key == "libraries-folder" ||
                            key == "system" || key == "reported-version";
        if (single) {
            if (std::find(given.begin(), given.end(), key) != given.end()) {
                *error = where + "\"" + key + "\" is set twice";
                return false;
            }
            given.push_back(key);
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
        } else if (key == "system" || key == "reported-version") {
            SystemVersion version;
            if (!ReadSystemVersion(value, &version)) {
                *error = where + "\"" + value + "\" is no system version (such as 10.0 or 6.1.7601)";
                return false;
            }
            if (key == "system") profile->system = version;
            else profile->reported_version = version;
        } else if (key == "missing") {
            profile->missing.push_back(text);
        } else if (key == "offline") {
            profile->offline.push_back(text);
        } else if (key == "moved") {
            const std::size_t gap = value.find_first_of(" \t");
            MovedFolder moved;
            if (gap == std::string::npos || !detail::ReadGuidText(detail::Utf8ToUtf16(value.substr(0, gap)), &moved.id)) {
                *error = where + "moved is a known folder's GUID and its path ({FDD39AD0-238F-46AF-ADB4-6C85480369C7} D:\\Documents)";
                return false;
            }
            moved.path = detail::Utf8ToUtf16(Trim(value.substr(gap)));
            for (const MovedFolder& earlier : profile->moved)
                if (earlier.id == moved.id) {
                    *error = where + "the known folder " + value.substr(0, gap) + " is moved twice";
                    return false;
                }
            profile->moved.push_back(moved);
        } else {
            *error = where + "unknown setting \"" + key +
                     "\" (language, user, home, system, reported-version, missing, offline, moved, libraries-folder)";
            return false;
        }
    }
    return true;
}

// The library files of an optional subdirectory; false with a sentence when it is there but cannot be read.
bool ReadOptionalLibraries(const fs::path& directory, std::vector<Library>* libraries, std::string* error) {
    std::error_code status;
    if (!fs::is_directory(directory, status)) return true;
    if (ReadLibraries(directory, libraries)) return true;
    *error = "cannot read the library descriptions in " + directory.string();
    return false;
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
    // Known folders are moved only where the system defines them (the settings' order is free).
    if (const MovedFolder* moved = detail::UndefinedMovedFolder(*profile)) {
        *error = (root / kSettingsFile).string() + ": moved names the known folder " +
                 detail::Utf16ToUtf8(detail::GuidText(moved->id)) + ", which this system (" +
                 std::to_string(profile->system.major) + "." + std::to_string(profile->system.minor) +
                 ") does not define";
        return false;
    }
    return ReadOptionalLibraries(root / kDesktopDirectory, &profile->desktop, error) &&
           ReadOptionalLibraries(root / kPublicDesktopDirectory, &profile->public_desktop, error) &&
           ReadOptionalLibraries(root / kPublicLibrariesDirectory, &profile->public_libraries, error);
}

}  // namespace emu
