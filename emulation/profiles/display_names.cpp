// Display names: the <name> element, with the shell's string resources of the standard libraries.
#include "display_names.h"

#include "text/text.h"

namespace emu {
namespace detail {
namespace {

enum Language { ENGLISH, GERMAN, LANGUAGES };

struct NameResource {
    int id;  // the string resource that Windows' own library files name
    const char16_t* names[LANGUAGES];
};

// The references that Windows writes into the standard libraries' files, by number: the same number
// names the same string in shell32.dll and, from Windows 10 on, in windows.storage.dll, where the
// shell's strings moved.
const NameResource kLibraryNames[] = {
    {34575, {u"Documents", u"Dokumente"}},
    {34582, {u"Camera Roll", u"Eigene Aufnahmen"}},
    {34583, {u"Saved Pictures", u"Gespeicherte Bilder"}},
    {34584, {u"Music", u"Musik"}},
    {34595, {u"Pictures", u"Bilder"}},
    {34615, {u"Recorded TV", u"Aufgezeichnete TV-Sendungen"}},
    {34620, {u"Videos", u"Videos"}},
};
const char16_t* const kModules[] = {u"shell32.dll", u"windows.storage.dll"};

const char16_t* const kLibrariesFolderNames[LANGUAGES] = {u"Libraries", u"Bibliotheken"};
const char16_t* const kComputerNames[LANGUAGES] = {u"Computer", u"Computer"};
const char16_t* const kThisPcNames[LANGUAGES] = {u"This PC", u"Dieser PC"};
const char16_t* const kNetworkNames[LANGUAGES] = {u"Network", u"Netzwerk"};

// The language's primary subtag decides ("de", "de-DE", "de-AT"); an unknown one shows English, as
// Windows falls back to its English resources when a language has none.
Language LanguageOf(const std::u16string& tag) {
    const std::u16string primary = tag.substr(0, tag.find(u'-'));
    if (EqualFolded(primary, u"de")) return GERMAN;
    return ENGLISH;
}

std::u16string Stem(const std::u16string& file_name) {
    const std::size_t dot = file_name.find_last_of(u'.');
    return dot == std::u16string::npos || dot == 0 ? file_name : file_name.substr(0, dot);
}

// "@MODULE,-N" or "@<path>\MODULE,-N" for a module of the shell's strings: N, or 0 when the text is
// no such reference.
int ShellResource(const std::u16string& text) {
    if (text.empty() || text[0] != u'@') return 0;
    const std::size_t comma = text.rfind(u',');
    if (comma == std::u16string::npos) return 0;
    std::u16string module = text.substr(1, comma - 1);
    const std::size_t slash = module.find_last_of(u"\\/");
    if (slash != std::u16string::npos) module = module.substr(slash + 1);
    bool known = false;
    for (const char16_t* shell_module : kModules) known = known || EqualFolded(module, shell_module);
    if (!known) return 0;
    const std::u16string number = text.substr(comma + 1);
    if (number.size() < 2 || number[0] != u'-' || number.size() > 7) return 0;
    int id = 0;
    for (std::size_t i = 1; i < number.size(); ++i) {
        if (number[i] < u'0' || number[i] > u'9') return 0;
        id = id * 10 + (number[i] - u'0');
    }
    return id;
}

}  // namespace

std::u16string LibraryDisplayName(const std::u16string& name_element, const std::u16string& file_name,
                                  const std::u16string& language) {
    if (name_element.empty()) return Stem(file_name);
    if (name_element[0] != u'@') return name_element;
    const int id = ShellResource(name_element);
    for (const NameResource& resource : kLibraryNames)
        if (resource.id == id) return resource.names[LanguageOf(language)];
    return Stem(file_name);  // a resource that cannot be had: the file's own name
}

std::u16string LibrariesFolderDisplayName(const std::u16string& language) {
    return kLibrariesFolderNames[LanguageOf(language)];
}

std::u16string ComputerDisplayName(const std::u16string& language, unsigned version) {
    return (version >= 0x0603 ? kThisPcNames : kComputerNames)[LanguageOf(language)];
}

std::u16string NetworkDisplayName(const std::u16string& language) { return kNetworkNames[LanguageOf(language)]; }

}  // namespace detail
}  // namespace emu
