// libfolders: a command-line host for the plug-in. It makes the load call and drives the
// plug-in's objects through the registered tables, exactly as the host framework does.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "check/check.h"
#include "check/expectations.h"
#include "check/message_text.h"
#include "check/plugin_calls.h"
#include "check/result_names.h"
#include "check/shell_view.h"
#include "check/text_output.h"
#include "check/text_utf8.h"
#include "command_line.h"
#include "language_note.h"
#include "minihost/host.h"
#include "minihost/resolver_client.h"
#include "platform.h"
#include "recording/machine.h"
#include "recording/recorder.h"
#include "recording/recording_files.h"
#include "recording/replay.h"
#include "verbs.h"

namespace {

using namespace libfolders;

// Turns one command line into one exit status. Control runs from the platform's entry point
// through Main, which answers help and version itself, to Run, which first settles the machine
// that the shell calls will see, because the later steps ask that machine. Recording and replaying
// end there without loading the plug-in. The other commands load it into a minihost::Host and pass
// the host, or a resolver made from it, to a command function. Status values travel back as return
// values, so a command can report a failure and still carry on.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// One line on stderr: what failed and why.
int Failure(const std::string& text) {
    PrintText(stderr, "libfolders: %s\n", OneLine(text).c_str());
    return EXIT_FAILED;
}

// Writes "STEP failed: CODE: SENTENCE" and hands back EXIT_FAILED, so that a caller can report and
// return in one statement. The shorter form below takes the sentence from the code itself.
int Fail(const std::string& step, int32_t code, const std::string& sentence) {
    return Failure(step + " failed: " + CodeText(code) + ": " + sentence);
}
int Fail(const std::string& step, int32_t code) { return Fail(step, code, ResultSentence(code)); }

// A library file the shell cannot load, named with the load's code and, where known, the reason.
int Unloadable(const ShellChild& child, const char* consequence) {
    const std::string problem = LoadProblem(child.facts.parsing);
    return Failure(Shown(ToUtf8(child.facts.parsing)) + ": the shell cannot load it as a library (" +
                   HexCode(child.facts.load_result) + (problem.empty() ? "" : ": " + problem) + ")" + consequence);
}

// The library files of the Libraries folder that the shell cannot load, each named on stderr: the
// plug-in passes over them, so that its listing alone would hide them.
int ReportUnloadable() {
    ShellView view;
    ReadShell(&view);
    // Unloadable returns nothing but EXIT_FAILED, so assigning its result can raise the status and
    // never sets it back to 0: one bad file among ten gives 1.
    int status = 0;
    // A child that did not load and has no known name is passed over, as there would be nothing to
    // call it by.
    for (const ShellChild& child : view.children)
        if (!child.facts.is_library && child.facts.names_known)
            status = Unloadable(child, "; its folders are left out");
    return status;
}

int ListCommand(minihost::Host& host, const std::string& name) {
    const std::u16string input = FromUtf8(name);
    const Listing listing = ListThrough(host, input);
    for (const std::u16string& path : listing.folders) PrintText(stdout, "%s\n", ToUtf8(path).c_str());
    if (!listing.failed_step.empty()) {
        const bool unknown = listing.result == ERR_OPERATION_FAILED;
        return Fail(listing.failed_step + " of " + Shown(name), listing.result,
                    unknown ? "no library or known folder has that name, or it cannot be loaded" : ResultSentence(listing.result));
    }
    ComScope com;
    GUID id;
    const bool all = ReadsAsGuid(input.substr(0, INPUT_UNITS), &id) && GuidText(id) == GuidText(FOLDERID_UsersLibraries);
    if (all) return ReportUnloadable();
    ShellView view;
    ReadShell(&view);
    const ShellChild* child = ChildNamed(view, input);
    if (child != nullptr && !child->facts.is_library)
        return Unloadable(*child, "");
    return 0;
}

// The resolver's names for an IDList as a line, or the failing result.
int32_t Name(minihost::ResolverClient& resolver, const ITEMIDLIST* id_list, std::string* line) {
    const Names names = NamesThrough(resolver, id_list);
    // *line is written on success alone, so callers test the result before they print it.
    if (names.result >= 0) *line = ToUtf8(names.parsing) + "\t" + ToUtf8(names.display);
    return names.result;
}

int LookupCommand(minihost::ResolverClient& resolver, const std::string& name) {
    const Lookup lookup = LookupThrough(resolver, FromUtf8(name));
    if (lookup.result < 0) return Fail("LookupByName of " + Shown(name), lookup.result);
    std::string line;
    const int32_t result = Name(resolver, lookup.id_list.Get(), &line);
    // The name was found: what cannot be named is the item it stands for.
    if (result < 0)
        return Fail("LookupByIdList of the list found for " + Shown(name), result,
                    result == ERR_NOT_FOUND ? "the resolver names only libraries and the Libraries folder, and this is neither"
                                            : ResultSentence(result));
    PrintText(stdout, "%s\n", line.c_str());
    return 0;
}

int LibrariesCommand(minihost::ResolverClient& resolver) {
    ShellView view;
    ReadShell(&view);
    if (!view.has_libraries_folder) return Failure("this shell has no Libraries folder");
    NoteLanguage(nullptr);
    int status = 0;
    for (const ShellChild& child : view.children) {
        const std::string label = child.facts.names_known ? Shown(ToUtf8(child.facts.parsing)) : "a child the shell cannot name";
        if (!child.facts.is_library && child.facts.names_known) {
            status = Unloadable(child, "");
            continue;
        }
        std::string line;
        const int32_t result = Name(resolver, child.id_list.Get(), &line);
        if (result < 0) {
            status = Fail("LookupByIdList of " + label, result);
        } else {
            PrintText(stdout, "%s\n", line.c_str());
        }
    }
    return status;
}

int CheckCommand(minihost::Host& host, bool loaded, int32_t registration, const Recording* recorded,
                 const std::vector<std::string>& set_up) {
    CheckReport report(stdout);
    NoteLanguage(&report);
    if (recorded != nullptr) {
        ComScope com;
        ReplayChecks(*recorded, set_up, report);
    }
    // The entry's answer; whether it registered what it says is the first of RunChecks' lines.
    if (report.Line(loaded, "the load call", loaded ? "answered 1" : "refused, " + CodeText(registration),
                    "answered 1", "expected"))
        RunChecks(host, report);
    return report.Finish();
}

// Today's date in UTC as YYYY-MM-DD; "an unknown day" where the clock cannot say.
std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    const std::tm* utc = std::gmtime(&now);
    if (now == static_cast<std::time_t>(-1) || utc == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d", utc) == 0)
        return "an unknown day";
    return text;
}

int RecordCommand(const std::string& directory) {
    std::vector<LibraryFile> files;
    Recording recording;
    {
        ComScope com;
        recording = RecordShell(&files);
    }
    recording.SetOrigin(std::string("libfolders ") + PLUGIN_VERSION_TEXT + " on " + TodayUtc());
    NoteLanguage(nullptr);
    std::string error;
    if (!WriteRecordingDirectory(directory, recording, files, &error)) return Failure(error);
    PrintText(stdout, "recorded %u answers and %u library files in %s\n",
              static_cast<unsigned>(recording.Answers().size()), static_cast<unsigned>(files.size()), directory.c_str());
    return 0;
}

// A recording in DIR, made the emulated machine: false with the message printed.
bool LoadRecording(const std::string& directory, Recording* recording, std::vector<std::string>* set_up) {
    std::string error;
    // The machine is set from the recording that was just read, and || stops before that step when
    // reading failed, so the message printed is that of the first step to fail.
    if (!ReadRecordingDirectory(directory, recording, &error) || !UseRecordedMachine(directory, *recording, set_up, &error)) {
        Failure(error);
        return false;
    }
    return true;
}

int Run(const CommandLine& line) {
    const std::string& command = line.command;
    Recording recorded;
    std::vector<std::string> set_up;
    // A recording is its machine for every command; check and replay also hold its answers.
    const bool recorded_profile = line.has_profile && HasRecording(line.profile);
    const bool replaying = command == "replay" || (command == "check" && recorded_profile);
    std::string error;
    if (command == "replay" || recorded_profile) {
        if (!LoadRecording(command == "replay" ? line.argument : line.profile, &recorded, &set_up)) return EXIT_FAILED;
    } else if (line.has_profile && !UseProfileDirectory(line.profile, &error)) {
        return Failure(error);
    }
    if (command == "record") return RecordCommand(line.argument);
    if (command == "replay") {
        CheckReport report(stdout);
        NoteLanguage(&report);
        ComScope com;
        ReplayChecks(recorded, set_up, report);
        return report.Finish();
    }
    minihost::Host host;
    minihost::ImageEntryFn entry = FindEntry(&error);
    if (entry == nullptr) return Failure(error);
    int32_t registration = 0;
    const bool loaded = host.Load(entry, &registration) == 1;
    if (command == "check") return CheckCommand(host, loaded, registration, replaying ? &recorded : nullptr, set_up);
    if (!loaded) return Fail("the class registration", registration);
    if (command == "list") {
        if (host.InterfaceRegistrations().empty()) return Failure("the plug-in registered no enumerator class");
        return ListCommand(host, line.argument);
    }
    if (host.CreatorRegistrations().empty()) return Failure("the plug-in registered no creator of a LibraryResolver");
    // The tool's own shell calls need COM on this thread, as a host component's would.
    ComScope com;
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    if (!resolver.Create()) return Failure("the creator made no LibraryResolver");
    return command == "lookup" ? LookupCommand(resolver, line.argument) : LibrariesCommand(resolver);
}

int Main(const std::vector<std::string>& words) {
    CommandLine line;
    std::string problem;
    if (!ParseCommandLine(words, &line, &problem)) {
        PrintText(stderr, "libfolders: %s\n%s", OneLine(problem).c_str(), ShortUsage().c_str());
        return EXIT_USAGE;
    }
    int status = 0;
    if (line.command == "help") {
        const Verb* verb = FindVerb(line.argument);
        WriteText(stdout, verb != nullptr ? VerbHelp(*verb) : Usage());
    } else if (line.command == "version") {
        PrintText(stdout, "libfolders %s\n", PLUGIN_VERSION_TEXT);
    } else {
        status = Run(line);
    }
    // Output that did not arrive is a failure, whatever the command found.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintText(stderr, "libfolders: cannot write the output: %s\n", errno != 0 ? std::strerror(errno) : "a write failed");
        return EXIT_FAILED;
    }
    return status;
}

}  // namespace

#ifdef _WIN32
// The arguments as UTF-16: any letter of a path or name, whatever the ANSI code page.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    // Index 0 is the program's name. wchar_t has 16 bits on Windows, which is why the words can be
    // read as char16_t.
    for (int i = 1; i < argc; ++i) words.push_back(ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(argv[i]))));
    return Main(words);
}
#else
// argv + 1 leaves out the program's name; the bytes are passed on unconverted and taken as UTF-8.
int main(int argc, char** argv) { return Main(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
