/*
 * Answers platform.h from the emulated shell, with the plug-in's entry found by its DLL name
 * through the minihost.
 */
#include "platform.h"

#include "check/text_utf8.h"
#include "emu_machine.h"
#include "minihost/plugin_image.h"
#include "profile_checks.h"
#include "recording/emulated_machine.h"
#include "recording/machine.h"

bool UseProfileDirectory(const std::string& directory, std::string* error) {
    emu::Profile profile;
    // The order matters: the names in the directory are checked before it is read, and the
    // settings can be checked only once `profile` is filled. The emulated profile is set only when
    // all three steps succeed.
    if (!libfolders::CheckProfileDirectory(directory, error) || !emu::ReadProfileDirectory(directory, &profile, error) ||
        !libfolders::CheckProfileSettings(directory, profile, error))
        return false;
    libfolders::UseEmulatedProfile(profile);
    return true;
}

minihost::ImageEntryFn FindEntry(std::string* error) { return minihost::FindPluginEntry("shell_libraries.dll", error); }

std::string LoadProblem(const std::u16string& name) {
    std::string problem;
    // `problem` counts only when the call returns true.
    return emu::LibraryFileProblem(name, &problem) ? problem : std::string();
}

std::string LanguageNote() {
    const std::string language = libfolders::UiLanguage();
    if (emu::ShowsNamesIn(FromUtf8(language))) return std::string();
    return "the emulated shell has no names in the UI language " + language + ": it shows the English ones";
}
