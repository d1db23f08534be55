// libfolders: a command-line host for the plug-in. It makes the load call and drives the
// plug-in's objects through the registered tables, exactly as the host framework does.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "check.h"
#include "minihost/host.h"
#include "minihost/resolver_client.h"
#include "platform.h"
#include "plugin_calls.h"
#include "recorder.h"
#include "recording_files.h"
#include "replay.h"
#include "result_names.h"
#include "shell_view.h"
#include "text_utf8.h"

namespace {

using namespace libfolders;

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] =
    "usage: libfolders list [NAME|GUID] [--profile DIR]\n"
    "       libfolders lookup NAME|GUID [--profile DIR]\n"
    "       libfolders libraries [--profile DIR]\n"
    "       libfolders check [--profile DIR]\n"
    "       libfolders record DIR [--profile DIR]\n"
    "       libfolders replay DIR\n"
    "\n"
    "  list NAME|GUID   prints the folders of one library, one path a line, in the plug-in's\n"
    "                   order. NAME is a library's parsing name (such as Documents.library-ms),\n"
    "                   GUID a known folder's GUID in registry form; the Libraries folder's GUID\n"
    "                   {A302545D-DEFF-464b-ABE8-61C8648D939B}, or no argument, selects all\n"
    "                   libraries.\n"
    "  lookup NAME|GUID finds the item identifier list of a library or known folder through\n"
    "                   a LibraryResolver and names it again: its parsing name and its\n"
    "                   display name, separated by a tab.\n"
    "  libraries        walks the Libraries folder through the shell and names each child\n"
    "                   through the resolver: parsing name, tab, display name, a line each.\n"
    "  check            holds the plug-in's answers against the shell's own, for every library\n"
    "                   of this machine and for names that are no library: a line per check\n"
    "                   (ok or FAIL), then \"N passed, M failed\"; exit status 1 on a failure.\n"
    "  record DIR       writes into the new directory DIR what this machine's shell answers\n"
    "                   (answers.txt) and a copy of each library's description file, without\n"
    "                   calling the plug-in: send it with a failing check.\n"
    "  replay DIR       (emulated shell only) makes the emulated shell the machine recorded in\n"
    "                   DIR and holds its answers against the recorded ones: a line per answer\n"
    "                   (a note for those the machine was set from).\n"
    "                   check --profile DIR does the same first when DIR holds a recording.\n"
    "  --profile DIR    (emulated shell only) the machine is described by DIR (its .library-ms\n"
    "                   files, profile.txt, Desktop) instead of the built-in profile, or is\n"
    "                   the one recorded in DIR when DIR holds answers.txt.\n"
    "  --help           this text.\n"
    "  --version        the version number.\n";

int Fail(const char* step, int32_t code) {
    std::fprintf(stderr, "libfolders: %s failed: %s: %s\n", step, CodeText(code).c_str(),
                 ResultSentence(code).c_str());
    return EXIT_FAILED;
}

int Usage(const char* problem) {
    if (problem != nullptr) std::fprintf(stderr, "libfolders: %s\n\n", problem);
    std::fputs(USAGE, problem != nullptr ? stderr : stdout);
    return problem != nullptr ? EXIT_USAGE : 0;
}

int ListCommand(minihost::Host& host, const std::string& name) {
    const Listing listing = ListThrough(host, FromUtf8(name));
    for (const std::u16string& path : listing.folders) std::printf("%s\n", ToUtf8(path).c_str());
    return listing.failed_step.empty() ? 0 : Fail(listing.failed_step.c_str(), listing.result);
}

// The resolver's names for an IDList as a line, or the failing result.
int32_t Name(minihost::ResolverClient& resolver, const ITEMIDLIST* id_list, std::string* line) {
    const Names names = NamesThrough(resolver, id_list);
    if (names.result >= 0) *line = ToUtf8(names.parsing) + "\t" + ToUtf8(names.display);
    return names.result;
}

int LookupCommand(minihost::ResolverClient& resolver, const std::string& name) {
    const Lookup lookup = LookupThrough(resolver, FromUtf8(name));
    if (lookup.result < 0) return Fail("LookupByName", lookup.result);
    std::string line;
    const int32_t result = Name(resolver, lookup.id_list.Get(), &line);
    if (result < 0) return Fail("LookupByIdList", result);
    std::printf("%s\n", line.c_str());
    return 0;
}

int LibrariesCommand(minihost::ResolverClient& resolver) {
    ShellView view;
    ReadShell(&view);
    if (!view.has_libraries_folder) {
        std::fprintf(stderr, "libfolders: this shell has no Libraries folder\n");
        return EXIT_FAILED;
    }
    int status = 0;
    for (const ShellChild& child : view.children) {
        std::string line;
        const int32_t result = Name(resolver, child.id_list.Get(), &line);
        if (result < 0) {
            status = Fail("LookupByIdList", result);
        } else {
            std::printf("%s\n", line.c_str());
        }
    }
    return status;
}

int CheckCommand(minihost::Host& host, bool loaded, int32_t registration, const Recording* recorded) {
    CheckReport report(stdout);
    if (recorded != nullptr) {
        ComScope com;
        ReplayChecks(*recorded, report);
    }
    if (report.Line(loaded, "the load call", loaded ? "the class registered" : "refused, " + CodeText(registration),
                    "the class registered", "expected"))
        RunChecks(host, report);
    return report.Finish();
}

int RecordCommand(const std::string& directory) {
    std::vector<LibraryFile> files;
    Recording recording;
    {
        ComScope com;
        recording = RecordShell(&files);
    }
    std::string error;
    if (!WriteRecordingDirectory(directory, recording, files, &error)) {
        std::fprintf(stderr, "libfolders: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    std::printf("recorded %u answers and %u library files in %s\n", static_cast<unsigned>(recording.Answers().size()),
                static_cast<unsigned>(files.size()), directory.c_str());
    return 0;
}

// A recording in DIR, made the emulated machine: false with the message printed.
bool LoadRecording(const std::string& directory, Recording* recording) {
    std::string error;
    if (!ReadRecordingDirectory(directory, recording, &error) || !UseRecordedMachine(directory, *recording, &error)) {
        std::fprintf(stderr, "libfolders: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string profile;
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") return Usage(nullptr);
        if (args[i] == "--version") {
            std::printf("libfolders %s\n", PLUGIN_VERSION_TEXT);
            return 0;
        }
        if (args[i] == "--profile") {
            if (i + 1 >= args.size()) return Usage("--profile needs a directory");
            profile = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) return Usage("no command given");
    const std::string command = words[0];
    if (command != "list" && command != "lookup" && command != "libraries" && command != "check" &&
        command != "record" && command != "replay")
        return Usage(("unknown command: " + command).c_str());
    if (command == "list" && words.size() == 1) words.push_back(ToUtf8(LIST_DEFAULT_INPUT));
    const bool takes_name = command == "list" || command == "lookup";
    const bool takes_directory = command == "record" || command == "replay";
    if (words.size() != (takes_name || takes_directory ? 2u : 1u))
        return Usage(takes_name        ? (command + " takes one library name or GUID").c_str()
                     : takes_directory ? (command + " takes one directory").c_str()
                                       : (command + " takes no argument").c_str());
    if (command == "replay" && !profile.empty()) return Usage("replay takes its machine from the recording");

    std::string error;
    Recording recorded;
    // A recording is its machine for every command; check and replay also hold its answers.
    const bool recorded_profile = !profile.empty() && HasRecording(profile);
    const bool replaying = command == "replay" || (command == "check" && recorded_profile);
    if (command == "replay" || recorded_profile) {
        if (!LoadRecording(command == "replay" ? words[1] : profile, &recorded)) return EXIT_FAILED;
    } else if (!profile.empty() && !UseProfileDirectory(profile, &error)) {
        std::fprintf(stderr, "libfolders: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    if (command == "record") return RecordCommand(words[1]);
    if (command == "replay") {
        CheckReport report(stdout);
        ComScope com;
        ReplayChecks(recorded, report);
        return report.Finish();
    }
    minihost::Host host;
    minihost::ImageEntryFn entry = FindEntry(argv[0], &error);
    if (entry == nullptr) {
        std::fprintf(stderr, "libfolders: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    int32_t registration = 0;
    const bool loaded = host.Load(entry, &registration) == 1;
    if (command == "check") return CheckCommand(host, loaded, registration, replaying ? &recorded : nullptr);
    if (!loaded) return Fail("the class registration", registration);
    if (command == "list") return ListCommand(host, words[1]);
    // The tool's own shell calls need COM on this thread, as a host component's would.
    ComScope com;
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    if (!resolver.Create()) {
        std::fprintf(stderr, "libfolders: the creator made no LibraryResolver\n");
        return EXIT_FAILED;
    }
    return command == "lookup" ? LookupCommand(resolver, words[1]) : LibrariesCommand(resolver);
}
