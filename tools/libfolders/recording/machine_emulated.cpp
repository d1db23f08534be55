// The recording's system over the emulation: the installed profile's language and library files.
#include "check/owned.h"
#include "check/text_utf8.h"
#include "emulated_machine.h"
#include "machine.h"

namespace libfolders {
namespace {

emu::Profile g_profile = emu::DefaultProfile();  // the one installed here
// Starts as true to match the default profile above, which holds until UseEmulatedProfile is
// called.
bool g_built_in = true;

// Works one character at a time, so an ampersand it has written is not escaped again: the text
// "&lt;" becomes "&amp;lt;".
std::u16string Escaped(const std::u16string& text) {
    std::u16string out;
    for (const char16_t c : text)
        out += c == u'&' ? u"&amp;" : c == u'<' ? u"&lt;" : c == u'>' ? u"&gt;" : std::u16string(1, c);
    return out;
}

// A library as Windows 7 writes its description file: UTF-8 with its mark, CR LF, one
// <searchConnectorDescription> per folder in order.
std::string DescriptionFile(const emu::Library& library) {
    std::u16string text = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          u"<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">\r\n";
    if (!library.name.empty()) text += u"  <name>" + Escaped(library.name) + u"</name>\r\n";
    text += u"  <version>1</version>\r\n  <isLibraryPinned>true</isLibraryPinned>\r\n"
            u"  <searchConnectorDescriptionList>\r\n";
    for (const emu::LibraryFolder& folder : library.folders)
        text += u"    <searchConnectorDescription>\r\n      <simpleLocation>\r\n        <url>" +
                Escaped(folder.location) + u"</url>\r\n      </simpleLocation>\r\n    </searchConnectorDescription>\r\n";
    return ToUtf8(text + u"  </searchConnectorDescriptionList>\r\n</libraryDescription>\r\n");
}

}  // namespace

// Installs the profile in the emulation and keeps a copy here. UiLanguage and ReadWholeFile answer
// from that copy, so a profile installed with emu::UseProfile alone would leave them with the
// language and libraries of the one before.
void UseEmulatedProfile(const emu::Profile& profile, bool built_in) {
    emu::UseProfile(profile);
    g_profile = profile;
    g_built_in = built_in;
}

std::string UiLanguage() { return ToUtf8(g_profile.language); }

Versions SystemVersions() {
    const auto text = [](const emu::SystemVersion& version) {
        return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.build);
    };
    // The emulated process is the program the profile describes: told what the profile reports.
    return {text(g_profile.system), text(g_profile.reported_version ? *g_profile.reported_version : g_profile.system)};
}

bool ReadWholeFile(const std::u16string& path, std::string* bytes) {
    if (emu::ReadLibraryFile(path, bytes)) return true;
    if (!g_built_in) return false;
    // The built-in libraries lie in the Libraries known folder, wherever the shell has it.
    Com<IShellItem> folder;
    TaskText directory;
    if (FAILED(SHGetKnownFolderItem(FOLDERID_Libraries, KF_FLAG_DONT_VERIFY, nullptr, IID_IShellItem, folder.OutVoid())) ||
        !folder || FAILED(folder->GetDisplayName(SIGDN_FILESYSPATH, directory.Out())) || !directory)
        return false;
    for (const emu::Library& library : g_profile.libraries)
        if (path == TextOf(directory.Get()) + u"\\" + library.file_name) {
            *bytes = DescriptionFile(library);
            return true;
        }
    return false;
}

const char* TextLineEnd() { return "\n"; }

}  // namespace libfolders
