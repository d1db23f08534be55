// The files of a profile directory read as a user may have left them: a file that exists but cannot
// be read (a directory, a device, a named pipe, a file without read permission, a link to nothing)
// is an error naming it and why, and no read ever blocks (a named pipe or a device is never read).
#pragma once

#include <cstddef>
#include <string>

namespace emu {
namespace detail {

enum class FileRead {
    Read,     // *bytes holds the file's first most + 1 bytes at most (one past the bound shows a larger file)
    Missing,  // there is nothing of that name
    Failed,   // *error: "cannot read PATH: it is a directory" and the like
};

FileRead ReadFileBytes(const std::string& path, std::size_t most, std::string* bytes, std::string* error);

// A text file of at most `most` bytes, as UTF-8 without its byte order mark; Failed for any other
// ("PATH:3: not UTF-8: an overlong form (C0 80)", "PATH: it is UTF-16 (...): save it as UTF-8",
// "PATH: larger than N bytes").
FileRead ReadTextFile(const std::string& path, std::size_t most, std::string* text, std::string* error);

// What stands at a path: "a directory", "a named pipe (FIFO)", "a device", "a socket", "a file";
// empty when nothing does, or with errno's words in *reason when it cannot be told.
std::string KindAt(const std::string& path, std::string* reason);

}  // namespace detail
}  // namespace emu
