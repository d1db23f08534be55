/*
 * Stores a recording as a directory and reads its answers back. The library copies are written
 * first and the answers file last, so where this code wrote an answers file, every copy before it
 * was written without a reported error. A failure stops the work and leaves what is already on
 * disk. Reading parses the answers file alone and puts its path before the parser's error.
 */
#include "recording_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine.h"

namespace libfolders {
namespace {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const std::string& bytes, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late failure such as a full disk shows in the
    // stream state tested next.
    out.close();
    if (out) return true;
    *error = "cannot write " + path.u8string();
    return false;
}

}  // namespace

bool WriteRecordingDirectory(const std::string& directory, const Recording& recording,
                             const std::vector<LibraryFile>& files, std::string* error) {
    const fs::path root = fs::u8path(directory);
    std::error_code failure;
    if (fs::exists(root, failure) && !fs::is_empty(root, failure)) {
        *error = directory + " is not empty: record into a new directory, so that no other file is taken for a copy";
        return false;
    }
    // create_directories also returns false for a directory that already exists, with no error
    // set; only false together with an error is a failure.
    if (!fs::create_directories(root, failure) && failure) {
        *error = "cannot make " + directory + ": " + failure.message();
        return false;
    }
    for (const LibraryFile& file : files) {
        // An empty folder name gives the root itself, which exists by now and passes the same
        // test.
        const fs::path folder = root / fs::path(file.folder);
        if (!fs::create_directories(folder, failure) && failure) {
            *error = "cannot make " + folder.u8string() + ": " + failure.message();
            return false;
        }
        if (!WriteFile(folder / fs::path(file.name), file.bytes, error)) return false;
    }
    return WriteFile(root / ANSWERS_FILE, WriteRecording(recording, TextLineEnd()), error);
}

bool HasRecording(const std::string& directory) {
    std::error_code failure;
    // With the error_code overload a path that cannot be examined counts as no recording and
    // throws nothing.
    return fs::is_regular_file(fs::u8path(directory) / ANSWERS_FILE, failure);
}

bool ReadRecordingDirectory(const std::string& directory, Recording* recording, std::string* error) {
    const fs::path path = fs::u8path(directory) / ANSWERS_FILE;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path.u8string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (ParseRecording(text.str(), recording, error)) return true;
    *error = path.u8string() + ": " + *error;
    return false;
}

}  // namespace libfolders
