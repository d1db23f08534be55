/*
 * Holds a profile directory to two sets of checks, one on each side of the reading.
 * CheckProfileDirectory looks at the directory and the names in it, and refuses an entry that
 * MeantName finds to be a near miss. CheckProfileSettings takes the profile as read and has the
 * user's name and home judged by the same functions that serve a recording's answers. Both stop at
 * the first problem and describe it in *error.
 */
#include "profile_checks.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "check/message_text.h"
#include "check/text_utf8.h"
#include "recording/answer_checks.h"
#include "recording/recording_files.h"

namespace libfolders {
namespace {

namespace fs = std::filesystem;

// The names a profile directory is read by, each with what it is, and a recording's answers.
using KnownName = emu::ProfileEntryName;
const KnownName ANSWERS_NAME = {ANSWERS_FILE, false};

// AsciiCase changes A to Z alone, so names that differ in the case of other letters stay
// different.
std::string Lower(const std::string& text) { return ToUtf8(AsciiCase(FromUtf8(text), false)); }

// The name a directory's entry was meant to have, or null: another letter case, or the ".txt" that
// Notepad adds to a name that has one already.
const KnownName* MeantName(const std::string& name) {
    // With the known name profile.txt, both "Profile.TXT" and "profile.txt.txt" are near misses,
    // but "profile.txt" itself is not. A directory is matched by letter case only.
    const auto meant = [&](const KnownName& known) {
        const std::string lower = Lower(known.name);
        const bool doubled = !known.directory && Lower(name) == lower + ".txt";
        return name != known.name && (Lower(name) == lower || doubled);
    };
    for (const KnownName& known : emu::kProfileEntryNames)
        if (meant(known)) return &known;
    // The pointer is to a constant of this namespace, so it stays valid after the call.
    return meant(ANSWERS_NAME) ? &ANSWERS_NAME : nullptr;
}

// The number of the first line of profile.txt that sets `key`, or 0.
int SettingLine(const fs::path& file, const char* key) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Besides blanks this skips the three bytes of a UTF-8 byte order mark, which would
        // otherwise hide a key on the first line.
        const size_t start = line.find_first_not_of(" \t\xEF\xBB\xBF");
        // The key must be followed directly by a space or tab, so that "user" does not match a
        // line starting with "username". Where no line fits, the result is 0 and the message goes
        // without a line number.
        if (start != std::string::npos && line.compare(start, std::strlen(key), key) == 0 &&
            line.find_first_of(" \t", start) == start + std::strlen(key))
            return number;
    }
    return 0;
}

// Gives false every time, so that a caller can return the call itself.
bool Refused(const std::string& directory, const char* key, const std::u16string& value, const std::string& problem,
             std::string* error) {
    const fs::path file = fs::u8path(directory) / "profile.txt";
    const int line = SettingLine(file, key);
    *error = Shown(file.u8string()) + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + key + " \"" +
             Shown(ToUtf8(value)) + "\" cannot be used: " + problem;
    return false;
}

}  // namespace

bool CheckProfileDirectory(const std::string& directory, std::string* error) {
    std::error_code failure;
    // With an error_code a failure does not throw. The status then counts neither as a directory
    // nor as existing, and the message is "no such directory".
    const fs::file_status status = fs::status(fs::u8path(directory), failure);
    if (!fs::is_directory(status)) {
        *error = "cannot use the profile " + Shown(directory) + ": " +
                 (fs::exists(status) ? "not a directory (--profile names the directory that holds the library files)"
                                     : "no such directory");
        return false;
    }
    fs::directory_iterator entries(fs::u8path(directory), failure);
    // increment takes the error_code as well, so an error while listing ends the loop instead of
    // throwing.
    for (; !failure && entries != fs::directory_iterator(); entries.increment(failure)) {
        const std::string name = entries->path().filename().u8string();
        const KnownName* meant = MeantName(name);
        if (meant == nullptr) continue;
        *error = Shown(directory) + ": " + Shown(name) + " is not read: the profile's " +
                 (meant->directory ? "directory" : "file") + " is named " + meant->name +
                 (Lower(name) == Lower(meant->name) ? ", in this letter case" : ", with one .txt");
        return false;
    }
    return true;
}

bool CheckProfileSettings(const std::string& directory, const emu::Profile& profile, std::string* error) {
    // A freshly made Profile shows what an unset user looks like: a name equal to the default is
    // not checked, nor is an empty home.
    const emu::Profile defaults;
    if (profile.user != defaults.user) {
        const std::string problem = UserNameProblem(profile.user);
        if (!problem.empty()) return Refused(directory, "user", profile.user, problem, error);
    }
    if (!profile.home.empty()) {
        const std::string problem = FolderPathProblem(profile.home);
        if (!problem.empty()) return Refused(directory, "home", profile.home, problem, error);
    }
    return true;
}

}  // namespace libfolders
