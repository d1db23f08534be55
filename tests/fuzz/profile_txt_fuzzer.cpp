// Any bytes as profile.txt, beside a Windows 7 Documents library, read as a profile directory from
// the disk (the checked reading and the strict UTF-8 with it); a profile that reads is installed and
// walked through the plug-in's enumerator. A refusal is one line naming the file; what is read is
// text without null units or lone surrogates; the walk ends and leaves nothing behind.
//
// Input: profile.txt's bytes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "emu_machine.h"
#include "emu_profile.h"
#include "fuzz_host.h"

using fuzzing::Require;

namespace {

const char kDocuments[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">\r\n"
    "  <name>@shell32.dll,-34575</name>\r\n  <searchConnectorDescriptionList>\r\n"
    "    <searchConnectorDescription><simpleLocation><url>knownfolder:{FDD39AD0-238F-46AF-ADB4-6C85480369C7}</url>"
    "</simpleLocation></searchConnectorDescription>\r\n"
    "    <searchConnectorDescription><simpleLocation><url>knownfolder:{ED4824AF-DCE4-45A8-81E2-FC7965083634}</url>"
    "</simpleLocation></searchConnectorDescription>\r\n"
    "  </searchConnectorDescriptionList>\r\n</libraryDescription>\r\n";

std::string g_directory;

void RemoveDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(g_directory, ignored);
}

// The profile directory of this process, made once and removed at its exit.
const std::string& Directory() {
    if (g_directory.empty()) {
        char pattern[] = "/tmp/fuzz-profile-XXXXXX";
        Require(mkdtemp(pattern) != nullptr, "no scratch directory");
        std::ofstream(std::string(pattern) + "/Documents.library-ms", std::ios::binary) << kDocuments;
        g_directory = pattern;
        std::atexit(RemoveDirectory);
    }
    return g_directory;
}

bool IsText(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == 0 || (c >= 0xDC00 && c < 0xE000)) return false;
        if (c >= 0xD800 && c < 0xDC00 && !(i + 1 < text.size() && text[++i] >= 0xDC00 && text[i] < 0xE000)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    minihost::Host& host = fuzzing::FuzzHost();
    const std::string settings = Directory() + "/profile.txt";
    {
        std::ofstream file(settings, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(static_cast<bool>(file), "profile.txt not written");
    }
    emu::Profile profile;
    std::string error;
    if (!emu::ReadProfileDirectory(Directory(), &profile, &error)) {
        Require(error.compare(0, settings.size(), settings) == 0, "a refusal that does not name profile.txt");
        Require(error.find('\n') == std::string::npos, "a refusal of more than one line");
        return 0;
    }
    Require(error.empty(), "an error for a profile that reads");
    Require(IsText(profile.user) && IsText(profile.home) && IsText(profile.language), "a setting that is no text");
    for (const emu::MovedFolder& moved : profile.moved) Require(IsText(moved.path), "a moved path that is no text");
    for (const std::u16string& path : profile.missing) Require(IsText(path), "a missing path that is no text");
    for (const std::u16string& path : profile.offline) Require(IsText(path), "an offline share that is no text");
    emu::UseProfile(profile);
    (void)fuzzing::AllLibraryFolders();
    host.Traces().Clear();  // a moved or missing folder may be traced, as it should be
    fuzzing::RequireBooksBalanced();
    return 0;
}
