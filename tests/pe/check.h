// A small runner for PE test programs: each check prints on failure, and the program ends with
// the line "N passed, N failed".
#pragma once

#include <cstdio>
#include <string>

#include "minihost/host.h"
#include "minihost/plugin_image.h"

namespace pe_check {

struct Tally {
    int passed = 0;
    int failed = 0;
};

inline Tally& Counts() {
    static Tally tally;
    return tally;
}

inline void Record(bool ok, const char* what, const char* file, int line) {
    if (ok) {
        Counts().passed++;
    } else {
        Counts().failed++;
        std::printf("FAILED %s:%d: %s\n", file, line, what);
    }
}

inline int Finish() {
    std::printf("%d passed, %d failed\n", Counts().passed, Counts().failed);
    std::fflush(stdout);
    return Counts().failed == 0 ? 0 : 1;
}

}  // namespace pe_check

#define CHECK(condition) ::pe_check::Record((condition), #condition, __FILE__, __LINE__)

namespace pe_check {

// Loads the DLL and finds its entry, or records why not.
inline minihost::ImageEntryFn FindEntry(const std::string& dll) {
    std::string error;
    minihost::ImageEntryFn entry = minihost::FindPluginEntry(dll, &error);
    CHECK(entry != nullptr);
    if (entry == nullptr) std::printf("%s\n", error.c_str());
    return entry;
}

// No call broke the interface, and every entry (the image entry included) left the stack as its
// convention says; the faults are printed, then cleared, since they have been looked at.
inline void CheckNoProtocolFault(minihost::Host& host) {
    const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
    for (const minihost::ProtocolFault& fault : faults) std::printf("protocol fault: %s\n", minihost::Describe(fault).c_str());
    CHECK(faults.empty());
    host.ClearProtocolFaults();
}

}  // namespace pe_check
