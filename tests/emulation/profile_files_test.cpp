// A profile directory's files as a user may leave them: whatever cannot be read is an error naming
// the file and why (never a silent default, never a read that blocks), text is strict UTF-8, and a
// directory that Windows could not hold, or that holds no profile, says so.
#include "emu_profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kLibrary[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\"><name>L</name>"
    "</libraryDescription>\r\n";

// A fresh directory for one case, removed with everything in it.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/profile-files-XXXXXX";
        root_ = mkdtemp(pattern);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& Root() const { return root_; }
    void File(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

private:
    std::string root_;
};

// The error of reading the scratch directory as a profile; empty when it reads.
std::string ProfileError(const Scratch& scratch, emu::Profile* profile = nullptr) {
    emu::Profile read;
    std::string error;
    const bool ok = emu::ReadProfileDirectory(scratch.Root(), profile != nullptr ? profile : &read, &error);
    EXPECT_EQ(ok, error.empty()) << error;
    return error;
}

// The pattern with % for the scratch directory's path.
std::string At(const Scratch& scratch, const char* pattern) {
    std::string text = pattern;
    text.replace(text.find('%'), 1, scratch.Root());
    return text;
}

// A profile of one library file and what `make` adds, read with the error `error` (% for its path).
struct BrokenProfile {
    const char* what;
    void (*make)(const Scratch&);
    const char* error;
};

void ExpectEachError(const std::vector<BrokenProfile>& cases) {
    for (const BrokenProfile& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        scratch.File("Documents.library-ms", kLibrary);
        c.make(scratch);
        EXPECT_EQ(ProfileError(scratch), At(scratch, c.error));
    }
}

// profile.txt in every form that cannot be read as settings; each error names the file, the line
// where there is one, and why.
TEST(ProfileFiles, AProfileTxtThatCannotBeReadIsAnError) {
    ExpectEachError({
        {"a directory", [](const Scratch& s) { fs::create_directory(s.Path("profile.txt")); },
         "cannot read %/profile.txt: it is a directory"},
        {"a named pipe, which must not block", [](const Scratch& s) { mkfifo(s.Path("profile.txt").c_str(), 0600); },
         "cannot read %/profile.txt: it is a named pipe (FIFO)"},
        {"a device", [](const Scratch& s) { fs::create_symlink("/dev/zero", s.Path("profile.txt")); },
         "cannot read %/profile.txt: it is a device"},
        {"a link to nothing", [](const Scratch& s) { fs::create_symlink(s.Path("gone"), s.Path("profile.txt")); },
         "cannot read %/profile.txt: a link to nothing (No such file or directory)"},
        // A file whose read fails, for root too: the process's own memory, read from its unmapped address 0.
        {"a read that fails", [](const Scratch& s) { fs::create_symlink("/proc/self/mem", s.Path("profile.txt")); },
         "cannot read %/profile.txt: Input/output error"},
        {"UTF-16", [](const Scratch& s) { s.File("profile.txt", std::string("\xFF\xFEl\0a\0", 6)); },
         "%/profile.txt: it is UTF-16 (little-endian, by its byte order mark): save it as UTF-8"},
        {"UTF-16 big-endian", [](const Scratch& s) { s.File("profile.txt", std::string("\xFE\xFF\0l", 4)); },
         "%/profile.txt: it is UTF-16 (big-endian, by its byte order mark): save it as UTF-8"},
        {"an overlong form", [](const Scratch& s) { s.File("profile.txt", "# x\r\nuser A\xC0\x80" "B\r\n"); },
         "%/profile.txt:2: not UTF-8: an overlong form (C0 80)"},
        {"a surrogate", [](const Scratch& s) { s.File("profile.txt", "\n\nhome C:\\\xED\xA0\x80\n"); },
         "%/profile.txt:3: not UTF-8: a surrogate (ED A0 80)"},
        {"a code point past U+10FFFF", [](const Scratch& s) { s.File("profile.txt", "user \xF4\x90\x80\x80\n"); },
         "%/profile.txt:1: not UTF-8: a code point past U+10FFFF (F4 90 80 80)"},
        {"an invalid byte", [](const Scratch& s) { s.File("profile.txt", "user M\xFCller\n"); },
         "%/profile.txt:1: not UTF-8: an invalid byte (FC)"},
        {"a sequence cut short", [](const Scratch& s) { s.File("profile.txt", "user \xE2\x82"); },
         "%/profile.txt:1: not UTF-8: a sequence cut short (E2 82)"},
        {"a null byte", [](const Scratch& s) { s.File("profile.txt", std::string("user Anna\nhome C:\\A") + '\0' + "B\n"); },
         "%/profile.txt:2: a null byte, which no text holds (UTF-16 without its byte order mark?)"},
        {"a file larger than any settings", [](const Scratch& s) { s.File("profile.txt", std::string(1024 * 1024 + 1, '#')); },
         "%/profile.txt: larger than 1048576 bytes"},
    });
}

// A file the user may not read: an error as well (not seen by root, who reads every file).
TEST(ProfileFiles, AnUnreadableFileIsAnError) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of any mode";
    Scratch scratch;
    scratch.File("profile.txt", "language de-DE\n");
    scratch.File("Documents.library-ms", kLibrary);
    chmod(scratch.Path("profile.txt").c_str(), 0);
    EXPECT_EQ(ProfileError(scratch), "cannot read " + scratch.Path("profile.txt") + ": Permission denied");
    chmod(scratch.Path("Documents.library-ms").c_str(), 0);
    EXPECT_EQ(ProfileError(scratch), "cannot read " + scratch.Path("Documents.library-ms") + ": Permission denied");
}

// What Windows' own text editor writes: a byte order mark, CR LF; read as the settings they hold.
TEST(ProfileFiles, AByteOrderMarkAndStrictUtf8AreRead) {
    Scratch scratch;
    scratch.File("profile.txt", "\xEF\xBB\xBFlanguage de-DE\r\nuser J\xC3\xBCrgen \xF0\x9F\x93\x81\r\n");
    emu::Profile profile;
    EXPECT_EQ(ProfileError(scratch, &profile), "");
    EXPECT_EQ(profile.language, u"de-DE");
    EXPECT_EQ(profile.user, u"J\u00FCrgen \U0001F4C1");
}

// Library files: one that is no file is an error; one too large to be a library file is a load
// failure with its reason, as any other broken file; names Windows could not hold are refused.
TEST(ProfileFiles, LibraryFilesThatCannotBeReadOrHeldAreErrors) {
    ExpectEachError({
        {"a directory", [](const Scratch& s) { fs::create_directory(s.Path("Music.library-ms")); },
         "cannot read %/Music.library-ms: it is a directory"},
        {"a named pipe", [](const Scratch& s) { mkfifo(s.Path("Music.LIBRARY-MS").c_str(), 0600); },
         "cannot read %/Music.LIBRARY-MS: it is a named pipe (FIFO)"},
        {"a device on the Desktop", [](const Scratch& s) {
             fs::create_directory(s.Path("Desktop"));
             fs::create_symlink("/dev/null", s.Path("Desktop/Null.library-ms"));
         }, "cannot read %/Desktop/Null.library-ms: it is a device"},
        {"names that differ in letter case alone",
         [](const Scratch& s) { s.File("documents.library-ms", kLibrary); },
         "%: Documents.library-ms and documents.library-ms differ only in letter case, and Windows cannot hold both in one folder"},
        {"names that differ in a non-ASCII letter's case",
         [](const Scratch& s) {
             s.File("PublicLibraries/\xC3\x9C" "berblick.library-ms", kLibrary);
             s.File("PublicLibraries/\xC3\xBC" "berblick.Library-ms", kLibrary);
         },
         "%/PublicLibraries: \xC3\x9C" "berblick.library-ms and \xC3\xBC" "berblick.Library-ms differ only in letter case, and Windows cannot hold both in one folder"},
        {"a name that is no UTF-8", [](const Scratch& s) { s.File("Fotos \xC0\xAF.library-ms", kLibrary); },
         "%: a library file's name is no UTF-8: an overlong form (C0 AF)"},
    });
    Scratch large;
    large.File("Large.library-ms", std::string(kLibrary) + std::string(emu::kMostLibraryFileBytes, ' '));
    emu::Profile profile;
    EXPECT_EQ(ProfileError(large, &profile), "");
    ASSERT_EQ(profile.libraries.size(), 1u);
    EXPECT_FALSE(profile.libraries[0].valid);
    EXPECT_EQ(profile.libraries[0].problem, "the file is larger than 1048576 bytes, which no library file is");
}

// A path that is no profile directory, or one that holds nothing of a profile, says so; so does a
// name of the profile's written in other letter case, which would otherwise be passed over.
TEST(ProfileFiles, AnEmptyOrWrongProfileDirectorySaysSo) {
    struct Case {
        const char* what;
        void (*make)(const Scratch&);
        const char* path;  // read as the profile, below the scratch directory
        const char* error;
    } cases[] = {
        {"an empty directory", [](const Scratch&) {}, "", "%: no profile in it (no library file *.library-ms, no profile.txt, no Desktop, PublicDesktop or PublicLibraries directory)"},
        {"a directory of other files", [](const Scratch& s) { s.File("notes.txt", "x"); }, "",
         "%: no profile in it (no library file *.library-ms, no profile.txt, no Desktop, PublicDesktop or PublicLibraries directory)"},
        {"no such directory", [](const Scratch&) {}, "/none", "cannot read %/none: no such directory"},
        {"a file", [](const Scratch& s) { s.File("file", "x"); }, "/file", "cannot read %/file: not a directory but a file"},
        {"Profile.txt", [](const Scratch& s) { s.File("Profile.txt", "language de-DE\n"); }, "",
         "%/Profile.txt: a profile's name is profile.txt, in that letter case"},
        {"desktop", [](const Scratch& s) { s.File("desktop/Reisen.library-ms", kLibrary); }, "",
         "%/desktop: a profile's name is Desktop, in that letter case"},
        {"a Desktop that is a file", [](const Scratch& s) { s.File("Desktop", kLibrary); s.File("profile.txt", ""); }, "",
         "cannot read %/Desktop: not a directory but a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        c.make(scratch);
        emu::Profile profile;
        std::string error;
        EXPECT_FALSE(emu::ReadProfileDirectory(scratch.Root() + c.path, &profile, &error));
        EXPECT_EQ(error, At(scratch, c.error));
    }
    // What is a profile, if a small one: settings alone, a Desktop alone, a recording's answers alone.
    for (const char* name : {"profile.txt", "Desktop/Reisen.library-ms", "answers.txt"}) {
        SCOPED_TRACE(name);
        Scratch scratch;
        scratch.File(name, std::string(name).find("library") != std::string::npos ? kLibrary : "");
        EXPECT_EQ(ProfileError(scratch), "");
    }
}

}  // namespace
