// component_harness: runs a component of one's own against shell_libraries.dll on the mini host,
// as examples/sample_host.h describes it: the DLL loaded and registered as the host framework
// does it, every call of the interface checked, and the books at the end.
//
//   component_harness PLUGIN.dll [--trace] [--fail-path-copy] COMPONENT.dll [TEXT...]
//
// COMPONENT.dll exports SampleComponentRun (SAMPLE_COMPONENT_ENTRY); it is called once per TEXT.
// --trace: a line for each host service the component calls, with its answer.
// --fail-path-copy: the host fails every copy of a path into the output string (its SetText).
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "harness_host.h"
#include "libfolders/check/text_utf8.h"
#include "minihost/host.h"

namespace {

const char PROGRAM[] = "component_harness";

int Usage() {
    std::fprintf(stderr, "usage: %s PLUGIN.dll [--trace] [--fail-path-copy] COMPONENT.dll [TEXT...]\n", PROGRAM);
    return 2;
}

// The component's entry, or null with a line on stderr.
SampleComponentRunFn LoadComponent(const std::u16string& path) {
    HMODULE module = LoadLibraryW(reinterpret_cast<const WCHAR*>(path.c_str()));
    if (module == nullptr) {
        std::fprintf(stderr, "%s: cannot load %s (error %lu)\n", PROGRAM, ToUtf8(path).c_str(), GetLastError());
        return nullptr;
    }
    FARPROC entry = GetProcAddress(module, SAMPLE_COMPONENT_ENTRY);
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: %s exports no %s\n", PROGRAM, ToUtf8(path).c_str(), SAMPLE_COMPONENT_ENTRY);
        return nullptr;
    }
    return reinterpret_cast<SampleComponentRunFn>(reinterpret_cast<void*>(entry));
}

}  // namespace

// wmain: the arguments come as UTF-16, whatever the ANSI code page.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    if (arguments.empty() || arguments[0].rfind(u"--", 0) == 0) return Usage();
    const std::u16string plugin = arguments[0];
    size_t next = 1;
    minihost::Host host;
    bool trace = false;
    for (; next < arguments.size() && arguments[next].rfind(u"--", 0) == 0; ++next) {
        if (!component_harness::TakeHostOption(host, ToUtf8(arguments[next]), &trace)) return Usage();
    }
    if (next >= arguments.size()) return Usage();
    const std::u16string component = arguments[next++];
    if (!component_harness::LoadPlugin(host, ToUtf8(plugin), PROGRAM)) return 1;
    const SampleComponentRunFn run = LoadComponent(component);
    if (run == nullptr) return 1;
    return component_harness::RunComponent(host, run, {arguments.begin() + next, arguments.end()}, PROGRAM,
                                           trace);
}
