// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The forms in which the shell gives paths: what a library's location text becomes.
#pragma once

#include <string>

namespace emu {
namespace detail {

// The path a file:// url names: file:///C:/x and file://localhost/C:/x give C:\x,
// file://server/share/x gives \\server\share\x; %XX escapes are UTF-8 bytes. False for any other text,
// and for a file url that names no drive or share.
bool PathOfFileUrl(const std::u16string& url, std::u16string* path);

// The path Windows' WebDAV redirector gives a web location: http://host[:port]/path becomes
// \\host[@port]\DavWWWRoot\path, https:// the same with @SSL after the host (and the port after that
// when it is not 443); an IPv6 literal [::1] is the server --1.ipv6-literal.net; %XX escapes are
// UTF-8 bytes. False for any other text and for a url that names no server the redirector reaches:
// no host, user information, a port that is no number from 1 to 65535, a malformed IPv6 literal.
bool PathOfWebUrl(const std::u16string& url, std::u16string* path);

// A shell: location, "shell:NAME" or "shell:NAME\rest" (the NAME a known folder's canonical name, or
// "::{CLSID}" a shell folder's class): false for any other text.
bool SplitShellUrl(const std::u16string& url, std::u16string* name, std::u16string* rest);

// Whether a text starts with a url scheme of two or more letters ("search-ms:", "ftp:"); a drive
// letter and colon is none.
bool HasUrlScheme(const std::u16string& text);

// Whether a text starts with a drive letter and a colon ("C:", "d:").
bool StartsWithDrive(const std::u16string& text);

// A drive or share path as the shell writes it: the drive letter upper-cased, / turned into \, "." and
// ".." resolved, no doubled separator and none at the end (but for a drive's root, "C:\").
std::u16string ShellPathForm(const std::u16string& path);

// Whether `path` is `root` or lies below it, comparing as the file system does (letter case folded).
bool IsAtOrBelow(const std::u16string& path, const std::u16string& root);

}  // namespace detail
}  // namespace emu
