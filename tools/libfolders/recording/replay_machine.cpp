// The replay's machine set-up: the emulated shell made the machine a recording describes, before
// anything is placed in it (the profile folder and the known folders' paths decide where the
// Desktop's files and every knownfolder: location lie).
#include <cstdio>
#include <vector>

#include "answer_forms.h"
#include "check/expectations.h"
#include "check/text_utf8.h"
#include "emu_books.h"
#include "emulated_machine.h"
#include "machine.h"

namespace libfolders {
namespace {

// A location text in the form the shell gives its folder: a path, a file:// or web url's path, a
// known folder's recorded path; false for one whose path the recording cannot tell (shell:, a folder
// without a path).
bool PathOfLocation(const Recording& recording, const std::u16string& location, std::u16string* path) {
    static const std::u16string known = u"knownfolder:";
    GUID id;
    if (location.compare(0, known.size(), known) == 0) {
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

// A library whose folder list answered S_FALSE had locations the shell could not reach: those its
// file declares that are not among the folders recorded for it, matched as the file system matches
// names. Exactly those are made missing: a folder the emulation gives beyond them fails the replay.
void MissingFromRecording(const Recording& recording, emu::Profile* profile, std::vector<std::string>* notes) {
    for (const Answer& answer : recording.Answers()) {
        std::string subject;
        HRESULT listed = S_OK;
        if (!SubjectOf(answer.key, keys::FOLDERS, &subject) || !ReadFoldersResult(answer.value, &listed) ||
            listed != S_FALSE)
            continue;
        const std::vector<std::u16string> own = Numbered(recording, subject, keys::FOLDER);
        int number = 0;
        for (const std::u16string& location : Numbered(recording, subject, keys::LOCATION)) {
            const std::string key = NumberedKey(subject, keys::LOCATION, ++number);
            std::u16string path;
            if (!PathOfLocation(recording, location, &path)) {
                notes->push_back(key + ": " + ToUtf8(location) + " has no path the recording tells; left as the emulation has it");
            } else if (!Among(own, path)) {
                profile->missing.push_back(path);
                notes->push_back(key + ": " + ToUtf8(path) + " made missing (left out of " + subject + keys::FOLDERS + ")");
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
    // A shell that has no Libraries folder is a system from before libraries.
    HRESULT libraries = S_OK;
    if (const Answer* answer = recording.Find(keys::LIBRARIES); answer != nullptr && ReadHr(answer->value, &libraries)) {
        profile.libraries_folder = SUCCEEDED(libraries);
        if (!profile.libraries_folder) note(keys::LIBRARIES, "a system without a Libraries folder");
    }
    unsigned major = 0, minor = 0, build = 0;
    if (const Answer* system = recording.Find(keys::SYSTEM);
        system != nullptr && std::sscanf(system->value.c_str(), "%u.%u.%u", &major, &minor, &build) == 3) {
        profile.system = emu::SystemVersion{major, minor, build};
        note(keys::SYSTEM, "the version GetVersionExW reports");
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
