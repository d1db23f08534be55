// Reading a profile's files with POSIX calls: the type is checked before the file is opened and
// again on the open descriptor (it may have been replaced in between), and the open never waits.
#include "file_reading.h"

#include "text/utf8_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace emu {
namespace detail {
namespace {

// Reads profile files and describes what stands at a path. ReadTextFile builds on ReadFileBytes,
// which tells an absent file from an unreadable one and stops just past the caller's limit;
// TextFileAsUtf8 then checks the encoding. Nothing is kept between calls, and a failed read leaves
// its sentence in *error.
const char* KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no file";
}

FileRead Failure(const std::string& path, const std::string& reason, std::string* error) {
    *error = "cannot read " + path + ": " + reason;
    return FileRead::Failed;
}

// Closes the descriptor on every return path of ReadFileBytes; the negative fd of a failed open is
// left alone.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) (void)close(fd);  // read-only: nothing to lose on a failed close
    }
};

}  // namespace

std::string KindAt(const std::string& path, std::string* reason) {
    struct stat status;
    reason->clear();
    if (stat(path.c_str(), &status) == 0) return KindOf(status.st_mode);
    // ENOTDIR means that a parent in the path is no directory, so nothing can stand there either
    // and *reason stays empty.
    if (errno != ENOENT && errno != ENOTDIR) *reason = std::strerror(errno);
    return std::string();
}

FileRead ReadFileBytes(const std::string& path, std::size_t most, std::string* bytes, std::string* error) {
    struct stat status;
    // lstat looks at the link itself, so a dangling link gets past this test and fails at the stat
    // below instead of counting as Missing.
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : Failure(path, std::strerror(errno), error);
    if (stat(path.c_str(), &status) != 0) return Failure(path, std::string("a link to nothing (") + std::strerror(errno) + ")", error);
    if (!S_ISREG(status.st_mode)) return Failure(path, std::string("it is ") + KindOf(status.st_mode), error);
    Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return Failure(path, std::strerror(errno), error);
    if (fstat(file.fd, &status) != 0) return Failure(path, std::strerror(errno), error);
    if (!S_ISREG(status.st_mode)) return Failure(path, std::string("it is ") + KindOf(status.st_mode), error);
    bytes->clear();
    char buffer[16384];
    // Going on while size <= most reads one byte or more past the limit of a larger file. With
    // most = 20000, two full reads give 32768 bytes, which the resize cuts to 20001.
    while (bytes->size() <= most) {
        const ssize_t got = read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failure(path, std::strerror(errno), error);
        if (got == 0) break;
        bytes->append(buffer, static_cast<std::size_t>(got));
    }
    if (bytes->size() > most + 1) bytes->resize(most + 1);
    return FileRead::Read;
}

FileRead ReadTextFile(const std::string& path, std::size_t most, std::string* text, std::string* error) {
    std::string bytes;
    const FileRead read = ReadFileBytes(path, most, &bytes, error);
    if (read != FileRead::Read) return read;
    // ReadFileBytes succeeds on a file that is too large; the extra byte is the only sign of it.
    if (bytes.size() > most) {
        *error = path + ": larger than " + std::to_string(most) + " bytes";
        return FileRead::Failed;
    }
    // While this is 0, the message names the path without a line number.
    int line = 0;
    std::string problem;
    if (TextFileAsUtf8(bytes, text, &line, &problem)) return FileRead::Read;
    *error = path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + problem;
    return FileRead::Failed;
}

}  // namespace detail
}  // namespace emu
