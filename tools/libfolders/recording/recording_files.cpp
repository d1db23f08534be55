#include "recording_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check/message_text.h"
#include "check/text_utf8.h"
#include "machine.h"

namespace libfolders {
namespace {

namespace fs = std::filesystem;

std::string Named(const fs::path& path) { return Shown(path.u8string()); }

// The reason of the last failed call of the C library, or a general one where it left none.
std::string Reason() { return errno != 0 ? std::strerror(errno) : "an error of the file system"; }

bool WriteFile(const fs::path& path, const std::string& bytes, std::string* error) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) return true;
    *error = "cannot write " + Named(path) + ": " + Reason();
    return false;
}

// Library files whose names differ only in letter case cannot lie in one folder of Windows: a copy of
// one would stand under the other's name. Letters A to Z are folded, as a first guess of the file system's.
bool NamesApart(const std::vector<LibraryFile>& files, std::string* error) {
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t k = i + 1; k < files.size(); ++k)
            if (files[i].folder == files[k].folder && AsciiCase(files[i].name, false) == AsciiCase(files[k].name, false)) {
                const std::string where = files[i].folder.empty() ? "" : ToUtf8(files[i].folder) + "\\";
                *error = "nothing recorded: " + Shown(where + ToUtf8(files[i].name)) + " and " +
                         Shown(where + ToUtf8(files[k].name)) +
                         " differ only in letter case, which no folder of Windows holds: rename or remove one of them";
                return false;
            }
    return true;
}

// A new directory beside `root` to write into, or an empty path.
fs::path ScratchBeside(const fs::path& root, std::string* error) {
    std::error_code failure;
    for (int number = 1; number < 1000; ++number) {
        const fs::path scratch = root.parent_path() / ("." + root.filename().u8string() + ".partial-" + std::to_string(number));
        if (fs::create_directory(scratch, failure)) return scratch;
        if (failure) break;
    }
    *error = "cannot make a directory beside " + Named(root) + " to write into: " +
             (failure ? failure.message() : "every scratch name is taken");
    return fs::path();
}

bool WriteInto(const fs::path& root, const Recording& recording, const std::vector<LibraryFile>& files,
               std::string* error) {
    std::error_code failure;
    for (const LibraryFile& file : files) {
        const fs::path folder = root / fs::path(file.folder);
        if (!fs::create_directories(folder, failure) && failure) {
            *error = "cannot make " + Named(folder) + ": " + failure.message();
            return false;
        }
        if (!WriteFile(folder / fs::path(file.name), file.bytes, error)) return false;
    }
    return WriteFile(root / ANSWERS_FILE, WriteRecording(recording, TextLineEnd()), error);
}

}  // namespace

bool WriteRecordingDirectory(const std::string& directory, const Recording& recording,
                             const std::vector<LibraryFile>& files, std::string* error) {
    if (!NamesApart(files, error)) return false;
    const fs::path root = fs::absolute(fs::u8path(directory)).lexically_normal();
    const fs::path named = root.filename().empty() ? root.parent_path() : root;  // "DIR/" is DIR
    std::error_code failure;
    const fs::file_status parent = fs::status(named.parent_path(), failure);
    if (!fs::is_directory(parent)) {
        *error = "cannot record into " + Shown(directory) + ": " + Named(named.parent_path()) +
                 (fs::exists(parent) ? " is not a directory" : " does not exist (record makes the last directory alone)");
        return false;
    }
    const fs::file_status own = fs::status(named, failure);
    if (fs::exists(own) && !fs::is_directory(own)) {
        *error = "cannot record into " + Shown(directory) + ": it is a file, not a directory";
        return false;
    }
    if (fs::exists(own) && !fs::is_empty(named, failure)) {
        *error = Shown(directory) + " is not empty: record into a new directory, so that no other file is taken for a copy";
        return false;
    }
    // Everything is written beside it first and then renamed into place: a failure leaves nothing.
    const fs::path scratch = ScratchBeside(named, error);
    if (scratch.empty()) return false;
    bool written = WriteInto(scratch, recording, files, error);
    if (written) {
        if (fs::exists(own)) fs::remove(named, failure);  // the empty directory, which Windows cannot rename over
        fs::rename(scratch, named, failure);
        if (failure) {
            *error = "cannot move the recording into " + Shown(directory) + ": " + failure.message();
            written = false;
        }
    }
    if (!written) fs::remove_all(scratch, failure);
    return written;
}

bool HasRecording(const std::string& directory) {
    std::error_code failure;
    return fs::exists(fs::symlink_status(fs::u8path(directory) / ANSWERS_FILE, failure));
}

bool ReadRecordingDirectory(const std::string& directory, Recording* recording, std::string* error) {
    const fs::path root = fs::u8path(directory), path = root / ANSWERS_FILE;
    std::error_code failure;
    const fs::file_status folder = fs::status(root, failure);
    if (!fs::is_directory(folder)) {
        *error = "cannot read the recording " + Shown(directory) + ": " +
                 (fs::exists(folder) ? "not a directory" : "no such directory");
        return false;
    }
    const fs::file_status file = fs::status(path, failure);
    if (!fs::exists(file)) {
        *error = Shown(directory) + " holds no " + ANSWERS_FILE +
                 ", so it is no recording: a profile directory is given as --profile DIR (libfolders check --profile DIR)";
        return false;
    }
    // A FIFO or a device is never opened: reading it could wait for ever.
    if (!fs::is_regular_file(file)) {
        *error = "cannot read " + Named(path) + ": " +
                 (fs::is_directory(file) ? "it is a directory, not a file" : "it is no regular file (a device, FIFO or socket)");
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        *error = "cannot read " + Named(path) + ": " + Reason();
        return false;
    }
    if (ParseRecording(text.str(), recording, error)) return true;
    *error = Named(path) + ": " + *error;
    return false;
}

}  // namespace libfolders
