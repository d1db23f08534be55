// The forms in which the shell gives paths: what a library's location text becomes.
#pragma once

#include <string>

namespace emu {
namespace detail {

// The path a file:// url names: file:///C:/x and file://localhost/C:/x give C:\x,
// file://server/share/x gives \\server\share\x; %XX escapes are UTF-8 bytes. False for any other text,
// and for a file url that names no drive or share.
bool PathOfFileUrl(const std::u16string& url, std::u16string* path);

// Whether a text starts with a drive letter and a colon ("C:", "d:").
bool StartsWithDrive(const std::u16string& text);

// A drive or share path as the shell writes it: the drive letter upper-cased, / turned into \, "." and
// ".." resolved, no doubled separator and none at the end (but for a drive's root, "C:\").
std::u16string ShellPathForm(const std::u16string& path);

// Whether `path` is `root` or lies below it, comparing as the file system does (letter case folded).
bool IsAtOrBelow(const std::u16string& path, const std::u16string& root);

}  // namespace detail
}  // namespace emu
