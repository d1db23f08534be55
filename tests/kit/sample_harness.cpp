// Runs the sample components of examples/ linked in, through the component harness's host
// (tools/component_harness): the mini host loads the plug-in, makes the objects through the
// registered creator and class, gives the samples its services and ends with the books. The
// release's component_harness.exe runs the same samples as DLLs of their own.
//
//   kit_sample_harness DLL [OPTION...] lookup NAME...
//   kit_sample_harness DLL [OPTION...] list INPUT...
//   kit_sample_harness DLL [OPTION...] every
//
// --no-libraries (linux only): the emulated shell holds no library, as Wine's does.
// --no-libraries-folder (linux only): no Libraries folder at all, as on Windows before 7 and Wine.
// --profile DIR (linux only): the emulated shell of a profile directory (tests/profiles).
// --fail-shell-call API N (linux only): the Nth call of the emulated shell's API (EnumObjects,
//   Next, ...) answers E_FAIL.
// --trace: a line for each host service a sample calls.
// --fail-path-copy: the host fails every copy of a path into the output string (its SetText).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "examples/every_library_component.h"
#include "examples/list_component.h"
#include "examples/lookup_component.h"
#include "libfolders/check/text_utf8.h"
#include "minihost/host.h"
#include "tools/component_harness/harness_host.h"

#if !defined(_WIN32)
#include "emu_books.h"
#include "emu_machine.h"
#endif

namespace {

// The samples in the form of a component's entry.
int SHLIB_CALL RunLookup(const SampleHost* host, void* resolver, const ShlibChar* text) {
    return LookupComponentRun(host, resolver, text);
}
int SHLIB_CALL RunList(const SampleHost* host, void*, const ShlibChar* text) { return ListComponentRun(host, text); }
int SHLIB_CALL RunEvery(const SampleHost* host, void* resolver, const ShlibChar*) {
    return EveryLibraryComponentRun(host, resolver);
}

#if !defined(_WIN32)
// The nth call of the emulated shell's API of that name (emu::ApiName) answers E_FAIL.
bool FailShellCall(const char* name, unsigned nth) {
    for (int api = 0; api < static_cast<int>(emu::Api::Count); ++api) {
        if (std::strcmp(emu::ApiName(static_cast<emu::Api>(api)), name) == 0)
            return nth != 0 && emu::FailCall(static_cast<emu::Api>(api), nth, E_FAIL);
    }
    return false;
}
#endif

int Usage() {
    std::fprintf(stderr,
                 "usage: kit_sample_harness DLL [--no-libraries[-folder]] [--profile DIR] [--fail-shell-call API N] "
                 "[--trace] [--fail-path-copy] lookup|list|every TEXT...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int next = 1;
    if (argc - next < 2) return Usage();
    const std::string dll = argv[next++];
    minihost::Host host;
    bool trace = false;
    for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
        if (component_harness::TakeHostOption(host, argv[next], &trace)) {
#if !defined(_WIN32)
        } else if (std::strcmp(argv[next], "--no-libraries") == 0) {
            emu::UseProfile(emu::Profile{});
        } else if (std::strcmp(argv[next], "--no-libraries-folder") == 0) {
            emu::Profile profile;
            profile.libraries_folder = false;
            emu::UseProfile(profile);
        } else if (std::strcmp(argv[next], "--profile") == 0 && next + 1 < argc) {
            emu::Profile profile;
            std::string error;
            if (!emu::ReadProfileDirectory(argv[++next], &profile, &error)) {
                std::fprintf(stderr, "kit_sample_harness: %s\n", error.c_str());
                return 2;
            }
            emu::UseProfile(profile);
        } else if (std::strcmp(argv[next], "--fail-shell-call") == 0 && next + 2 < argc) {
            const char* name = argv[++next];
            const unsigned nth = static_cast<unsigned>(std::strtoul(argv[++next], nullptr, 10));
            if (!FailShellCall(name, nth)) return Usage();
#endif
        } else {
            return Usage();
        }
    }
    if (argc - next < 1) return Usage();
    const std::string mode = argv[next++];
    SampleComponentRunFn run = nullptr;
    if (mode == "lookup") run = &RunLookup;
    if (mode == "list") run = &RunList;
    if (mode == "every") run = &RunEvery;
    if (run == nullptr) return Usage();

    if (!component_harness::LoadPlugin(host, dll, "kit_sample_harness")) return 1;
    std::vector<std::u16string> texts;
    for (; next < argc; ++next) texts.push_back(FromUtf8(argv[next]));
    return component_harness::RunComponent(host, run, texts, "kit_sample_harness", trace);
}
