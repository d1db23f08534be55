// The replay's machine set-up: the emulated shell made the machine a recording describes, before
// anything is placed in it (the profile folder and the known folders' paths decide where the
// Desktop's files and every knownfolder: location lie).
#include <unordered_map>
#include <vector>

#include "answer_checks.h"
#include "answer_forms.h"
#include "check/expectations.h"
#include "check/text_utf8.h"
#include "emu_books.h"
#include "emulated_machine.h"
#include "machine.h"

namespace libfolders {
namespace {

// A location in the form the shell gives its folder: a path (a file:// or web url as the reader of
// library files gave it), a known folder's recorded path (knownfolder: in any letter case, as the
// shell reads it); false for one whose path the recording cannot tell (shell:, a folder without a
// path).
bool PathOfLocation(const Recording& recording, const std::u16string& location, std::u16string* path) {
    static const std::u16string known = u"knownfolder:";
    GUID id;
    if (AsciiCase(location.substr(0, known.size()), false) == known) {
        const Answer* folder = nullptr;
        if (ReadsAsGuid(location.substr(known.size()), &id)) folder = recording.Find(GuidKey(keys::KNOWN_FOLDER, id));
        return folder != nullptr && QuotedIn(folder->value, path);
    }
    return emu::ShellPathOfLocation(location, path);
}

// The quoted texts of a subject's numbered answers ("... folder 1", "... folder 2", ...).
std::vector<std::u16string> Numbered(const Recording& recording, const std::string& subject, const char* aspect) {
    std::vector<std::u16string> texts;
    for (int i = 1;; ++i) {
        const Answer* answer = recording.Find(NumberedKey(subject, aspect, i));
        if (answer == nullptr) return texts;
        std::u16string text;
        if (QuotedIn(answer->value, &text)) texts.push_back(text);
    }
}

bool Among(const std::vector<std::u16string>& paths, const std::u16string& path) {
    for (const std::u16string& each : paths)
        if (emu::SameFileName(each, path)) return true;
    return false;
}

// The library each recorded subject stands for, as the emulation read its copied file: the user's
// own before one of all users of the same name.
std::unordered_map<std::string, const emu::Library*> CopiedLibraries(const emu::Profile& profile) {
    std::unordered_map<std::string, const emu::Library*> by_subject;
    for (const emu::Library& library : profile.libraries) by_subject.emplace(ChildKey(library.file_name), &library);
    for (const emu::Library& library : profile.public_libraries) by_subject.emplace(ChildKey(library.file_name), &library);
    for (const emu::Library& library : profile.desktop) by_subject.emplace(DesktopKey(library.file_name), &library);
    for (const emu::Library& library : profile.public_desktop)
        by_subject.emplace(PublicDesktopKey(library.file_name), &library);
    return by_subject;
}

// A library whose folder list answered S_FALSE had locations the shell could not reach: those its
// copied file declares (as the emulation's reader of library files reads them: a commented-out
// location is none) that are not among the folders recorded for it, matched as the file system
// matches names. Exactly those are made missing: a folder the emulation gives beyond them fails the
// replay.
void MissingFromRecording(const Recording& recording, emu::Profile* profile, std::vector<std::string>* notes) {
    const std::unordered_map<std::string, const emu::Library*> copied = CopiedLibraries(*profile);
    for (const Answer& answer : recording.Answers()) {
        std::string subject;
        HRESULT listed = S_OK;
        if (!SubjectOf(answer.key, keys::FOLDERS, &subject) || !ReadFoldersResult(answer.value, &listed) ||
            listed != S_FALSE)
            continue;
        const auto library = copied.find(subject);
        if (library == copied.end()) {
            notes->push_back(subject + ": no copy of its file; its unreachable locations are left as the emulation has them");
            continue;
        }
        const std::vector<std::u16string> own = Numbered(recording, subject, keys::FOLDER);
        int number = 0;
        for (const emu::LibraryFolder& folder : library->second->folders) {
            const std::string what = subject + " location " + std::to_string(++number);
            std::u16string path;
            if (!PathOfLocation(recording, folder.location, &path)) {
                notes->push_back(what + ": " + ToUtf8(folder.location) + " has no path the recording tells; left as the emulation has it");
            } else if (!Among(own, path)) {
                profile->missing.push_back(path);
                notes->push_back(what + ": " + ToUtf8(path) + " made missing (left out of " + subject + keys::FOLDERS + ")");
            }
        }
    }
}

}  // namespace

bool UseRecordedMachine(const std::string& directory, const Recording& recording, std::vector<std::string>* notes,
                        std::string* error) {
    emu::Profile profile;
    if (!emu::ReadProfileDirectory(directory, &profile, error)) return false;
    const auto note = [notes](const std::string& key, const std::string& what) { notes->push_back(key + ": " + what); };
    if (const Answer* language = recording.Find(keys::LANGUAGE)) {
        profile.language = FromUtf8(language->value);
        note(keys::LANGUAGE, "the UI language " + language->value);
    }
    std::u16string home;
    if (const Answer* user = recording.Find(keys::USER_PROFILE); user != nullptr && QuotedIn(user->value, &home)) {
        profile.home = home;
        note(keys::USER_PROFILE, "the profile folder " + ToUtf8(home));
    }
    for (const Answer& answer : recording.Answers()) {
        emu::MovedFolder moved;
        if (GuidOfKey(answer.key, keys::KNOWN_FOLDER, &moved.id) && QuotedIn(answer.value, &moved.path)) {
            profile.moved.push_back(moved);
            note(answer.key, "the known folder at " + ToUtf8(moved.path));
        }
    }
    // The user's library files lie where the machine had them (redirected AppData takes them along).
    std::u16string libraries_directory;
    if (const Answer* directory = recording.Find(keys::LIBRARIES_DIRECTORY);
        directory != nullptr && QuotedIn(directory->value, &libraries_directory)) {
        profile.moved.push_back({FOLDERID_Libraries, libraries_directory});
        note(keys::LIBRARIES_DIRECTORY, "the Libraries known folder at " + ToUtf8(libraries_directory));
    }
    // A shell that has no Libraries folder is a system from before libraries.
    HRESULT libraries = S_OK;
    if (const Answer* answer = recording.Find(keys::LIBRARIES); answer != nullptr && ReadHr(answer->value, &libraries)) {
        profile.libraries_folder = SUCCEEDED(libraries);
        if (!profile.libraries_folder) note(keys::LIBRARIES, "a system without a Libraries folder");
    }
    VersionAnswer version;
    if (const Answer* system = recording.Find(keys::SYSTEM);
        system != nullptr && ReadVersionAnswer(system->value, &version)) {
        profile.system = emu::SystemVersion{version.major, version.minor, version.build};
        note(keys::SYSTEM, "the system's version, which decides its known folders");
    }
    if (const Answer* reported = recording.Find(keys::REPORTED_VERSION);
        reported != nullptr && ReadVersionAnswer(reported->value, &version)) {
        profile.reported_version = emu::SystemVersion{version.major, version.minor, version.build};
        note(keys::REPORTED_VERSION, "the version GetVersionExW reports (to a host without a manifest)");
    }
    HRESULT created = S_OK;
    if (const Answer* manager = recording.Find(keys::MANAGER);
        manager != nullptr && ReadHr(manager->value, &created) && FAILED(created)) {
        emu::FailKnownFolderManagerCreation(created);
        note(keys::MANAGER, "the known-folder manager's creation fails so");
    }
    MissingFromRecording(recording, &profile, notes);
    UseEmulatedProfile(profile);
    return true;
}

}  // namespace libfolders
