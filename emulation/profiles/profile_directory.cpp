// A profile from a directory: its library files, the machine's settings in profile.txt, and the
// library files of its Desktop subdirectory.
#include "emu_profile.h"

#include "file_reading.h"
#include "known_folder_table.h"
#include "text/guid_text.h"
#include "text/text.h"
#include "text/utf8_text.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <tuple>

namespace emu {
namespace {

namespace fs = std::filesystem;

const char kSettingsFile[] = "profile.txt";
const char kDesktopDirectory[] = "Desktop";
const char kPublicDesktopDirectory[] = "PublicDesktop";
const char kPublicLibrariesDirectory[] = "PublicLibraries";

}  // namespace

const ProfileEntryName kProfileEntryNames[4] = {
    {kSettingsFile, false}, {kDesktopDirectory, true}, {kPublicDesktopDirectory, true}, {kPublicLibrariesDirectory, true}};

namespace {

const char kRecordedAnswersFile[] = "answers.txt";  // a recording's, beside its copies of the library files
const std::size_t kMostSettingsBytes = 1024 * 1024;

struct LibraryFile {
    fs::path path;
    std::u16string name;
};

// False with the reason when two names differ only in letter case, as the file system compares them
// (Windows cannot hold both in one folder).
bool NamesWindowsCanHold(const fs::path& directory, const std::vector<LibraryFile>& files, std::string* error) {
    std::vector<const LibraryFile*> by_name;
    for (const LibraryFile& file : files) by_name.push_back(&file);
    std::sort(by_name.begin(), by_name.end(), [](const LibraryFile* a, const LibraryFile* b) {
        return detail::CompareNames(a->name.c_str(), b->name.c_str()) < 0;
    });
    for (std::size_t i = 1; i < by_name.size(); ++i)
        if (detail::EqualNames(by_name[i - 1]->name, by_name[i]->name)) {
            *error = directory.string() + ": " + by_name[i - 1]->path.filename().string() + " and " +
                     by_name[i]->path.filename().string() +
                     " differ only in letter case, and Windows cannot hold both in one folder";
            return false;
        }
    return true;
}

// The library files of a directory, in the order of their names; false with the reason when the
// directory or one of its library files cannot be read, when a file's name is no UTF-8, or when
// Windows could not hold the names.
bool ReadLibraries(const fs::path& directory, std::vector<Library>* libraries, std::string* error) {
    std::string reason;
    const std::string kind = detail::KindAt(directory.string(), &reason);
    if (kind != "a directory") {
        *error = "cannot read " + directory.string() + ": " +
                 (!kind.empty() ? "not a directory but " + kind : reason.empty() ? "no such directory" : reason);
        return false;
    }
    std::error_code failure;
    fs::directory_iterator entries(directory, failure);
    if (failure) {
        *error = "cannot read " + directory.string() + ": " + failure.message();
        return false;
    }
    std::vector<LibraryFile> files;
    for (; entries != fs::directory_iterator(); entries.increment(failure)) {
        const std::string name = entries->path().filename().string();
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || !detail::EqualFolded(detail::Utf8ToUtf16(name.substr(dot)), u".library-ms"))
            continue;
        LibraryFile file{entries->path(), u""};
        detail::Utf8Fault fault;
        if (!detail::DecodeUtf8(name, &file.name, &fault)) {
            *error = directory.string() + ": a library file's name is no UTF-8: " + fault.what;
            return false;
        }
        files.push_back(file);
    }
    if (failure) {
        *error = "cannot read " + directory.string() + ": " + failure.message();
        return false;
    }
    std::sort(files.begin(), files.end(), [](const LibraryFile& a, const LibraryFile& b) { return a.path < b.path; });
    if (!NamesWindowsCanHold(directory, files, error)) return false;
    for (const LibraryFile& file : files) {
        std::string content;
        // One byte past the bound tells ReadLibraryDescription that the file is larger.
        const detail::FileRead read = detail::ReadFileBytes(file.path.string(), kMostLibraryFileBytes, &content, error);
        if (read == detail::FileRead::Missing) *error = "cannot read " + file.path.string() + ": it is gone";
        if (read != detail::FileRead::Read) return false;
        libraries->push_back(ReadLibraryDescription(file.name, content));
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
    std::string settings;  // strict UTF-8, without a byte order mark
    const detail::FileRead read = detail::ReadTextFile(file.string(), kMostSettingsBytes, &settings, error);
    if (read == detail::FileRead::Missing) return true;  // no settings: the defaults
    if (read == detail::FileRead::Failed) return false;
    std::istringstream stream(settings);
    std::string line;
    std::vector<std::string> given;  // the settings of one value met so far
    for (int number = 1; std::getline(stream, line); ++number) {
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

// The library files of an optional subdirectory; false with the reason when something of that name
// is there but cannot be read.
bool ReadOptionalLibraries(const fs::path& directory, std::vector<Library>* libraries, std::string* error) {
    std::string reason;
    if (detail::KindAt(directory.string(), &reason).empty() && reason.empty()) return true;
    return ReadLibraries(directory, libraries, error);
}

// A GUID's registry form, which is ASCII, as text of a message.
std::string GuidAsText(REFGUID id) {
    const std::u16string text = detail::GuidText(id);
    return std::string(text.begin(), text.end());
}

// Windows tells a process its own version or an earlier one (a program without a manifest, a
// compatibility mode), never a later one.
bool LaterThan(const SystemVersion& a, const SystemVersion& b) {
    return std::tie(a.major, a.minor, a.build) > std::tie(b.major, b.minor, b.build);
}

std::string VersionText(const SystemVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.build);
}

// A directory that holds none of a profile's names is no profile (a wrong path, an empty directory);
// a recording's answers beside them count, as the replay reads a recording's library files as a profile.
// A name of the profile's in other letter case is a mistake that would otherwise be passed over.
bool HoldsAProfile(const fs::path& root, const Profile& profile, std::string* error) {
    bool named = !profile.libraries.empty();
    std::error_code failure;
    for (fs::directory_iterator entry(root, failure); !failure && entry != fs::directory_iterator();
         entry.increment(failure)) {
        const std::string name = entry->path().filename().string();
        named = named || name == kRecordedAnswersFile;
        for (const ProfileEntryName& entry_name : kProfileEntryNames) {
            const char* own = entry_name.name;
            if (name == own) named = true;
            else if (detail::EqualFolded(detail::Utf8ToUtf16(name), detail::Utf8ToUtf16(own))) {
                *error = entry->path().string() + ": a profile's name is " + own + ", in that letter case";
                return false;
            }
        }
    }
    if (named) return true;
    *error = root.string() + ": no profile in it (no library file *.library-ms, no " + kSettingsFile + ", no " +
             kDesktopDirectory + ", " + kPublicDesktopDirectory + " or " + kPublicLibrariesDirectory + " directory)";
    return false;
}

}  // namespace

bool ReadLibraryDirectory(const std::string& directory, Profile* profile) {
    std::string ignored;
    return ReadLibraries(directory, &profile->libraries, &ignored);
}

bool ReadProfileDirectory(const std::string& directory, Profile* profile, std::string* error) {
    const fs::path root(directory);
    if (!ReadLibraries(root, &profile->libraries, error) || !HoldsAProfile(root, *profile, error)) return false;
    if (!ReadSettings(root / kSettingsFile, profile, error)) return false;
    // Known folders are moved only where the system defines them (the settings' order is free).
    if (const MovedFolder* moved = detail::UndefinedMovedFolder(*profile)) {
        *error = (root / kSettingsFile).string() + ": moved names the known folder " +
                 GuidAsText(moved->id) + ", which this system (" +
                 std::to_string(profile->system.major) + "." + std::to_string(profile->system.minor) +
                 ") does not define";
        return false;
    }
    if (profile->reported_version && LaterThan(*profile->reported_version, profile->system)) {
        *error = (root / kSettingsFile).string() + ": reported-version " + VersionText(*profile->reported_version) +
                 " is later than the system's own version (" + VersionText(profile->system) +
                 "), which no Windows reports";
        return false;
    }
    return ReadOptionalLibraries(root / kDesktopDirectory, &profile->desktop, error) &&
           ReadOptionalLibraries(root / kPublicDesktopDirectory, &profile->public_desktop, error) &&
           ReadOptionalLibraries(root / kPublicLibrariesDirectory, &profile->public_libraries, error);
}

}  // namespace emu
