// File urls and path forms of library locations.
#include "location_forms.h"

#include "text/text.h"

#include <vector>

namespace emu {
namespace detail {
namespace {

// Rewrites the spellings a library location can have into one path form, by text alone and without
// looking at the disk. PathOfFileUrl and PathOfWebUrl cut a url into host and rest, decode escapes
// with Unescaped and hand the joined path to ShellPathForm, which settles the drive letter's case,
// separators and dots. The functions with output pointers write to them only on success, so a
// caller can try one after another on the same variable.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// %XX escapes decoded as UTF-8; an escape that is not two hexadecimal digits stays as written.
std::u16string Unescaped(const std::u16string& text) {
    std::u16string out;
    // Bytes of neighbouring escapes gather here, since one character may take several: %C3%A9 is
    // the bytes C3 A9, which only together decode to é.
    std::string bytes;
    auto flush = [&] {
        if (!bytes.empty()) out += Utf8ToUtf16(bytes);
        bytes.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A % too close to the end, as in "100%", fails the length test and is copied as it
        // stands.
        if (text[i] == u'%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
            continue;
        }
        flush();
        out.push_back(text[i]);
    }
    flush();
    return out;
}

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

bool StartsWithDrive(const std::u16string& text) {
    return text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == u':';
}

bool PathOfFileUrl(const std::u16string& url, std::u16string* path) {
    static const std::u16string scheme = u"file://";
    if (!StartsWithFolded(url, scheme)) return false;
    std::u16string rest = url.substr(scheme.size());
    for (char16_t& c : rest)
        if (c == u'/') c = u'\\';
    // The host part: empty or "localhost" for this machine, a server's name otherwise.
    const std::size_t slash = rest.find(u'\\');
    const std::u16string host = rest.substr(0, slash);
    std::u16string local = slash == std::u16string::npos ? std::u16string() : rest.substr(slash + 1);
    // Decoded only after the split, so that an escaped separator cannot shift where the host ends.
    // "/C:/a%20b" after the scheme gives an empty host and the local part "C:\a b".
    local = Unescaped(local);
    if (host.empty() || EqualFolded(host, u"localhost")) {
        if (!StartsWithDrive(local)) return false;
        *path = ShellPathForm(local);
        return true;
    }
    if (local.empty()) return false;  // a server alone is no share
    *path = ShellPathForm(u"\\\\" + Unescaped(host) + u"\\" + local);
    return true;
}

bool PathOfWebUrl(const std::u16string& url, std::u16string* path) {
    const bool secure = StartsWithFolded(url, u"https://");
    if (!secure && !StartsWithFolded(url, u"http://")) return false;
    std::u16string rest = url.substr(secure ? 8 : 7);
    for (char16_t& c : rest)
        if (c == u'/') c = u'\\';
    const std::size_t slash = rest.find(u'\\');
    std::u16string host = rest.substr(0, slash);
    const std::u16string local = slash == std::u16string::npos ? std::u16string() : Unescaped(rest.substr(slash + 1));
    std::u16string port;
    const std::size_t colon = host.rfind(u':');
    if (colon != std::u16string::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    // Checked after the port is cut off, so a url with a port but no host is refused too.
    if (host.empty()) return false;
    std::u16string server = u"\\\\" + host;
    if (secure) server += u"@SSL";
    // The port is named only where it differs from the scheme's default: https with port 8443
    // appends @SSL@8443, http with port 80 appends nothing.
    if (!port.empty() && port != (secure ? u"443" : u"80")) server += u"@" + port;
    *path = ShellPathForm(server + u"\\DavWWWRoot" + (local.empty() ? u"" : u"\\" + local));
    return true;
}

bool SplitShellUrl(const std::u16string& url, std::u16string* name, std::u16string* rest) {
    static const std::u16string scheme = u"shell:";
    if (!StartsWithFolded(url, scheme)) return false;
    const std::u16string text = url.substr(scheme.size());
    const std::size_t slash = text.find_first_of(u"\\/");
    *name = text.substr(0, slash);
    *rest = slash == std::u16string::npos ? std::u16string() : text.substr(slash + 1);
    return true;
}

bool HasUrlScheme(const std::u16string& text) {
    const std::size_t colon = text.find(u':');
    // A colon at index 1 is taken as a drive's, and one at 0 has no scheme before it.
    if (colon == std::u16string::npos || colon < 2) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char16_t c = text[i];
        const bool letter = IsDriveLetter(c);
        if (!letter && !(i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'))) return false;
    }
    return true;
}

std::u16string ShellPathForm(const std::u16string& path) {
    std::u16string text = path;
    for (char16_t& c : text)
        if (c == u'/') c = u'\\';
    std::u16string prefix;
    std::size_t at = 0;
    if (StartsWithDrive(text)) {
        prefix = text.substr(0, 2);
        prefix[0] = static_cast<char16_t>(prefix[0] >= u'a' ? prefix[0] - u'a' + u'A' : prefix[0]);
        // Added even where no separator followed the colon, so "C:x" becomes "C:\x".
        prefix += u'\\';
        at = 2;
    } else if (text.size() >= 2 && text[0] == u'\\' && text[1] == u'\\') {
        prefix = u"\\\\";
        at = 2;
    } else {
        return text;  // no path the shell would rewrite
    }
    std::vector<std::u16string> parts;
    // Empty parts and "." are dropped and ".." removes the part kept before it: "c:/a/./b/../d/"
    // leaves a and d, giving "C:\a\d". A ".." with nothing left to remove is ignored.
    while (at <= text.size()) {
        std::size_t next = text.find(u'\\', at);
        if (next == std::u16string::npos) next = text.size();
        const std::u16string part = text.substr(at, next - at);
        // A share's server and share name are never taken away by "..".
        const std::size_t fixed = prefix == u"\\\\" ? 2 : 0;
        if (part == u"..") {
            if (parts.size() > fixed) parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        at = next + 1;
    }
    std::u16string out = prefix;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? u"" : u"\\") + parts[i];
    return out;
}

bool IsAtOrBelow(const std::u16string& path, const std::u16string& root) {
    // Both texts are compared as given, so they should already have the form ShellPathForm gives;
    // an empty root contains nothing.
    if (root.empty() || path.size() < root.size()) return false;
    std::u16string head = path.substr(0, root.size());
    if (CompareNames(head.c_str(), root.c_str()) != 0) return false;
    // The separator test keeps "C:\Database" from counting as below "C:\Data". A drive's root
    // already ends in its separator, so there the matching head is enough.
    return path.size() == root.size() || path[root.size()] == u'\\' || root.back() == u'\\';
}

}  // namespace detail
}  // namespace emu
