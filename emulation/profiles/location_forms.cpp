// File urls and path forms of library locations.
#include "location_forms.h"

#include "text/text.h"
#include "text/utf8_text.h"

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

// %XX escapes decoded as UTF-8; an escape that is not two hexadecimal digits, and a run of escapes
// whose bytes are no UTF-8 (an overlong C0 80, a surrogate) or hold U+0000 (%00), stay as written:
// no escape ever cuts a path short.
std::u16string Unescaped(const std::u16string& text) {
    std::u16string out, written;
    std::string bytes;
    auto flush = [&] {
        std::u16string decoded;
        Utf8Fault fault;
        const bool text = DecodeUtf8(bytes, &decoded, &fault) && decoded.find(u'\0') == std::u16string::npos;
        out += text ? decoded : written;
        bytes.clear();
        written.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            written += text.substr(i, 3);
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

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A port as the redirector takes it: decimal digits of a value from 1 to 65535, written back
// without leading zeros.
bool ReadPort(const std::u16string& text, std::u16string* port) {
    unsigned value = 0;
    for (char16_t c : text) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - u'0');
        if (value > 65535) return false;
    }
    if (text.empty() || value == 0) return false;
    const std::string digits = std::to_string(value);
    port->assign(digits.begin(), digits.end());
    return true;
}

// An IPv6 address of eight groups of one to four hexadecimal digits, or fewer with one "::" in
// their place (an IPv4 tail is not taken).
bool IsIpv6Address(const std::u16string& text) {
    const std::size_t gap = text.find(u"::");
    if (gap != std::u16string::npos && text.find(u"::", gap + 1) != std::u16string::npos) return false;
    std::size_t groups = 0;
    const auto count_groups = [&groups](const std::u16string& part) {
        if (part.empty()) return true;
        std::size_t start = 0;
        for (;;) {
            const std::size_t colon = part.find(u':', start);
            const std::u16string group = part.substr(start, colon == std::u16string::npos ? colon : colon - start);
            if (group.empty() || group.size() > 4) return false;
            for (char16_t c : group)
                if (HexValue(c) < 0) return false;
            ++groups;
            if (colon == std::u16string::npos) return true;
            start = colon + 1;
        }
    };
    if (gap == std::u16string::npos) return count_groups(text) && groups == 8;
    return count_groups(text.substr(0, gap)) && count_groups(text.substr(gap + 2)) && groups < 8;
}

// The host and port of a web url's authority ("host", "host:8080", "[fe80::1%254]:8080") as the
// redirector's UNC form names them: an IPv6 literal as its ipv6-literal.net name (each ":" a "-",
// its zone after an "s": fe80--1s4.ipv6-literal.net); *port empty when none is given. False for an
// authority that names no server so: no host, user information ("user@host", whose "@" the UNC form
// would read as its own), a port that is no number from 1 to 65535, a malformed literal.
bool ReadWebAuthority(const std::u16string& authority, std::u16string* server, std::u16string* port) {
    if (authority.find(u'@') != std::u16string::npos) return false;
    std::u16string after;  // ":port" or nothing
    if (!authority.empty() && authority[0] == u'[') {
        const std::size_t close = authority.find(u']');
        if (close == std::u16string::npos) return false;
        std::u16string address = authority.substr(1, close - 1), zone;
        const std::size_t percent = address.find(u"%25");
        if (percent != std::u16string::npos) {
            zone = address.substr(percent + 3);
            address = address.substr(0, percent);
            if (zone.empty()) return false;
            for (char16_t c : zone)
                if (!IsDigit(c)) return false;
        }
        if (!IsIpv6Address(address)) return false;
        for (char16_t& c : address)
            if (c == u':') c = u'-';
        *server = address + (zone.empty() ? u"" : u"s" + zone) + u".ipv6-literal.net";
        after = authority.substr(close + 1);
    } else {
        const std::size_t colon = authority.find(u':');
        *server = authority.substr(0, colon);
        after = colon == std::u16string::npos ? std::u16string() : authority.substr(colon);
        if (server->empty() || server->find_first_of(u"[]") != std::u16string::npos) return false;
    }
    port->clear();
    if (after.empty()) return true;
    return after[0] == u':' && ReadPort(after.substr(1), port);
}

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
    const std::u16string authority = rest.substr(0, slash);
    const std::u16string local = slash == std::u16string::npos ? std::u16string() : Unescaped(rest.substr(slash + 1));
    std::u16string server, port;
    if (!ReadWebAuthority(authority, &server, &port)) return false;
    server = u"\\\\" + server;
    if (secure) server += u"@SSL";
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
