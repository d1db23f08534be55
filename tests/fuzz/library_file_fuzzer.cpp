// Any bytes as a library file: read as the emulated shell reads one, installed as the only library
// of a profile, and walked through the plug-in's enumerator. A file is a library or fails to load
// with its reason; no location is empty or holds a null unit (which would cut a path); the walk
// ends and leaves nothing behind. libFuzzer's memory bounds (scripts/ci.d/fuzz) catch a file whose
// reading costs far more than its size (an entity expanded thousands of times).
//
// Input: the file's bytes.
#include <cstdint>
#include <string>

#include "emu_machine.h"
#include "emu_profile.h"
#include "fuzz_host.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    minihost::Host& host = fuzzing::FuzzHost();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    emu::Profile profile = emu::DefaultProfile();
    profile.libraries = {emu::ReadLibraryDescription(u"Fuzzed.library-ms", bytes)};
    const emu::Library& library = profile.libraries[0];
    Require(library.valid == library.problem.empty(), "a load failure without its reason, or a reason for a library");
    Require(library.valid || library.folders.empty(), "a load failure with folders");
    Require(library.problem.find('\n') == std::string::npos, "a reason of more than one line");
    for (const emu::LibraryFolder& folder : library.folders) {
        Require(!folder.location.empty(), "an empty location");
        Require(folder.location.find(u'\0') == std::u16string::npos, "a location with a null unit");
        Require(folder.location.size() <= emu::kMostLocationUnits + 64, "a location past the reader's bound");
    }
    emu::UseProfile(profile);
    (void)fuzzing::AllLibraryFolders();
    host.Traces().Clear();  // a library that fails to load is traced, as it should be
    fuzzing::RequireBooksBalanced();
    return 0;
}
