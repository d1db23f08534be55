// The parity program: one table of shell, COM and C-runtime calls, run on the emulation (linux build)
// and on Wine's shell (win32 build), one normalised line per call on stdout. scripts/parity-compare
// holds the two outputs against each other and against tests/parity/known-differences.txt.
//
// Usage: parity DIR   (DIR is made and filled by the program; it must not exist yet or be empty)
//
// The folder under test is DIR laid out with library files and sub-folders. In the linux build it is
// the emulation's Libraries folder read from DIR as a profile; under Wine it is DIR reached by its
// path. Text that contains the folder's own path prints it as <DIR>; text outside printable ASCII
// prints as \u{XXXX} per UTF-16 unit. Enumerated names are printed sorted: Wine lists in the host
// file system's order, the emulation (like Windows' own folders) in name order.
#include "win32.h"

#include "support/guid_texts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <sys/stat.h>
#  include "emu_machine.h"
#endif

namespace {

typedef std::basic_string<WCHAR> Text;

Text T(const char16_t* s) {
    Text out;
    for (; *s; ++s) out.push_back(static_cast<WCHAR>(*s));
    return out;
}

[[maybe_unused]] std::string Utf8(const Text& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned long c = static_cast<unsigned short>(text[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            const unsigned long low = static_cast<unsigned short>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Printable ASCII as it is, everything else as \u{XXXX} per UTF-16 unit, so that the two outputs
// compare byte for byte whatever the console does with text.
std::string Shown(const Text& text) {
    std::string out;
    char unit[16];
    for (WCHAR w : text) {
        const unsigned c = static_cast<unsigned short>(w);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            std::snprintf(unit, sizeof unit, "\\u{%04X}", c);
            out += unit;
        }
    }
    return out;
}

Text g_folder_path;   // the folder's own path, as the shell writes it
Text g_desktop_path;  // the desktop's, which holds the user's name under Wine
Text g_item_path;     // while a known folder's names print: its own path, which differs by user
Text g_profile_path;  // the user's profile folder, which holds the user's name

// The first place where `part` occurs in `text` (A-Z folded, since Wine may write a drive letter
// either way), or npos.
std::size_t FindFolded(const Text& text, const Text& part) {
    auto fold = [](WCHAR c) { return (c >= 'A' && c <= 'Z') ? static_cast<WCHAR>(c + 32) : c; };
    if (part.empty() || text.size() < part.size()) return Text::npos;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < part.size() && same; ++i) same = fold(text[at + i]) == fold(part[i]);
        if (same) return at;
    }
    return Text::npos;
}

// The known folder's path replaced by <PATH>, the folder's by <DIR>, the desktop's by <DESKTOP>, the
// profile folder's by <PROFILE>.
std::string Normalised(const Text& text) {
    const Text* paths[] = {&g_item_path, &g_folder_path, &g_desktop_path, &g_profile_path};
    const char* tokens[] = {"<PATH>", "<DIR>", "<DESKTOP>", "<PROFILE>"};
    for (int k = 0; k < 4; ++k) {
        const std::size_t at = FindFolded(text, *paths[k]);
        if (at != Text::npos) return Shown(text.substr(0, at)) + tokens[k] + Shown(text.substr(at + paths[k]->size()));
    }
    return Shown(text);
}

std::string Hr(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

void Line(const std::string& line) { std::printf("%s\n", line.c_str()); }

// The reference count that the caller's last Release leaves: 0 when the caller held the only one.
std::string Released(IUnknown* object) {
    if (object == nullptr) return "null";
    return std::to_string(object->Release());
}

std::string NameOf(IShellItem* item, SIGDN kind, HRESULT* result = nullptr) {
    LPWSTR name = nullptr;
    const HRESULT hr = item->GetDisplayName(kind, &name);
    if (result != nullptr) *result = hr;
    if (FAILED(hr)) return "hr=" + Hr(hr);
    std::string shown = name == nullptr ? std::string("(null)") : "\"" + Normalised(Text(name)) + "\"";
    CoTaskMemFree(name);
    return "hr=" + Hr(hr) + " name=" + shown;
}

// ---- The folder, laid out the same on both sides ----

struct Entry {
    const char16_t* name;
    bool directory;
};

// Mixed letter cases, Greek, accented Latin, a Deseret name beyond the Basic Multilingual Plane
// (Deseret has upper and lower case), spaces and dots.
const Entry kEntries[] = {
    {u"Documents.library-ms", false},
    {u"Mixed Case.library-ms", false},
    {u"\u00C9t\u00E9 Caf\u00E9.library-ms", false},       // Été Café
    {u"\u03A3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2.library-ms", false},  // Σίσυφος
    {u"\U00010400\U00010428.library-ms", false},           // Deseret capital and small long I
    {u"dots.in.name.library-ms", false},
    {u"SubFolder", true},
    {u"SubFolder\\Inner", true},
    {u"\u03A9mega Dir", true},                              // Ωmega Dir
    {u"a.b c", true},
};

const char kLibraryXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<libraryDescription xmlns=\"http://schemas.microsoft.com/windows/2009/library\">\n"
    "  <searchConnectorDescriptionList>\n"
    "    <searchConnectorDescription>\n"
    "      <simpleLocation><url>C:\\Users\\Public\\Documents</url></simpleLocation>\n"
    "    </searchConnectorDescription>\n"
    "  </searchConnectorDescriptionList>\n"
    "</libraryDescription>\n";

#if defined(_WIN32)

bool MakeEntry(const Text& dir, const Entry& entry) {
    const Text path = dir + L"\\" + T(entry.name);
    if (entry.directory) return CreateDirectoryW(path.c_str(), nullptr) != 0;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, kLibraryXml, sizeof kLibraryXml - 1, &written, nullptr);
    CloseHandle(file);
    return ok != 0;
}

// DIR by its full path: its IDList from the desktop's parsing of the path.
bool ReachFolder(const char* dir, PIDLIST_ABSOLUTE* folder) {
    Text wide;
    for (const char* p = dir; *p; ++p) wide.push_back(static_cast<WCHAR>(*p == '/' ? '\\' : *p));
    CreateDirectoryW(wide.c_str(), nullptr);
    WCHAR full[MAX_PATH];
    if (GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr) == 0) return false;
    g_folder_path = full;
    for (const Entry& entry : kEntries) {
        if (!MakeEntry(g_folder_path, entry)) return false;
    }
    return SUCCEEDED(SHParseDisplayName(g_folder_path.c_str(), nullptr, folder, 0, nullptr));
}

#else

std::string Utf8Path(const std::string& dir, const Entry& entry) {
    std::string name = Utf8(T(entry.name));
    std::replace(name.begin(), name.end(), '\\', '/');
    return dir + "/" + name;
}

// DIR as a profile: the emulation's Libraries folder holds its library files.
bool ReachFolder(const char* dir, PIDLIST_ABSOLUTE* folder) {
    ::mkdir(dir, 0755);
    for (const Entry& entry : kEntries) {
        const std::string path = Utf8Path(dir, entry);
        if (entry.directory) {
            if (::mkdir(path.c_str(), 0755) != 0) return false;
        } else {
            std::ofstream file(path, std::ios::binary);
            file << kLibraryXml;
            if (!file) return false;
        }
    }
    // The machine as Wine's new prefix has it: no public Libraries folder on disk.
    emu::Profile profile;
    if (!emu::ReadLibraryDirectory(dir, &profile)) return false;
    profile.missing.push_back(u"C:\\Users\\Public\\Libraries");
    emu::UseProfile(profile);
    g_folder_path = T(u"C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Libraries");
    return SUCCEEDED(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, folder));
}

#endif

// ---- The tables ----

void WcsicmpTable() {
    struct Pair {
        const char16_t* a;
        const char16_t* b;
    };
    const Pair pairs[] = {
        {u"Documents", u"documents"},
        {u"DOCUMENTS.LIBRARY-MS", u"documents.library-ms"},
        {u"abc", u"abd"},
        {u"abc", u"ab"},
        {u"", u""},
        {u"[", u"a"},        // '[' lies between 'Z' and 'a': folding decides the order
        {u"_", u"A"},
        {u"\u00C9t\u00E9", u"\u00E9t\u00E9"},  // É / é
        {u"\u03A3", u"\u03C3"},                // Σ / σ
        {u"\u0130", u"i"},                     // İ / i
        {u"\U00010400", u"\U00010428"},        // Deseret capital / small
        {u"\u00E9", u"f"},
    };
    for (const Pair& pair : pairs) {
        const int result = _wcsicmp(T(pair.a).c_str(), T(pair.b).c_str());
        Line("_wcsicmp \"" + Shown(T(pair.a)) + "\" \"" + Shown(T(pair.b)) + "\" sign=" +
             std::to_string(result < 0 ? -1 : result > 0 ? 1 : 0));
    }
}

void GuidTextTable() {
    for (const GuidTextCase& c : GUID_TEXT_CASES) {
        const char16_t* text = c.text;
        unsigned long data1 = 0;
        unsigned short data2 = 0, data3 = 0, group4 = 0;
        unsigned short bytes[6] = {};
        const Text wide = T(text);
        const int converted = swscanf_s(
            wide.c_str(), W16("{%08lx-%04hx-%04hx-%04hx-%02hx%02hx%02hx%02hx%02hx%02hx}"), &data1, &data2,
            &data3, &group4, &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5]);
        char values[128];
        std::snprintf(values, sizeof values, "%08lX-%04X-%04X-%04X-%02X%02X%02X%02X%02X%02X", data1, data2, data3,
                      group4, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
        Line("swscanf_s \"" + Shown(wide) + "\" converted=" + std::to_string(converted) + " values=" + values);
    }
}

void KnownFolderTable() {
    const GUID kUnknown = {0x12345678, 0x1234, 0x1234, {0x12, 0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0x34}};
    struct Case {
        const char* name;
        const GUID* id;
        DWORD flags;
    };
    const Case cases[] = {
        {"Desktop", &FOLDERID_Desktop, 0},
        {"Documents", &FOLDERID_Documents, 0},
        {"Documents", &FOLDERID_Documents, KF_FLAG_DONT_VERIFY},
        {"Documents", &FOLDERID_Documents, KF_FLAG_DEFAULT_PATH},
        {"Documents", &FOLDERID_Documents, KF_FLAG_NO_ALIAS},
        {"Unknown", &kUnknown, 0},
    };
    for (const Case& c : cases) {
        PIDLIST_ABSOLUTE list = nullptr;
        HRESULT hr = SHGetKnownFolderIDList(*c.id, c.flags, nullptr, &list);
        Line(std::string("SHGetKnownFolderIDList ") + c.name + " flags=" + Hr(c.flags) + " hr=" + Hr(hr) +
             " out=" + (list ? "set" : "null"));
        ILFree(list);
        IShellItem* item = nullptr;
        hr = SHGetKnownFolderItem(*c.id, static_cast<KNOWN_FOLDER_FLAG>(c.flags), nullptr, IID_IShellItem,
                                  reinterpret_cast<void**>(&item));
        Line(std::string("SHGetKnownFolderItem ") + c.name + " flags=" + Hr(c.flags) + " hr=" + Hr(hr) +
             " out=" + (item ? "set" : "null") + " release=" + Released(item));
    }
    IKnownFolderManager* manager = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER, IID_IKnownFolderManager,
                                  reinterpret_cast<void**>(&manager));
    Line("CoCreateInstance KnownFolderManager hr=" + Hr(hr) + " release=" + Released(manager));
}

// The known folders that came with Windows 8.1 (and Recorded TV's library of Windows 7): whether the
// system has them, and where, without the check that the folder exists and with it.
void NewerKnownFolderTable() {
    const struct {
        const char* name;
        const KNOWNFOLDERID* id;
    } folders[] = {{"CameraRoll", &FOLDERID_CameraRoll},
                   {"SavedPictures", &FOLDERID_SavedPictures},
                   {"OneDrive", &FOLDERID_SkyDrive},
                   {"SkyDriveDocuments", &FOLDERID_SkyDriveDocuments},
                   {"SkyDrivePictures", &FOLDERID_SkyDrivePictures},
                   {"SkyDriveCameraRoll", &FOLDERID_SkyDriveCameraRoll},
                   {"CameraRollLibrary", &FOLDERID_CameraRollLibrary},
                   {"SavedPicturesLibrary", &FOLDERID_SavedPicturesLibrary},
                   {"RecordedTVLibrary", &FOLDERID_RecordedTVLibrary}};
    for (const auto& folder : folders) {
        for (DWORD flags : {static_cast<DWORD>(KF_FLAG_DONT_VERIFY), static_cast<DWORD>(0)}) {
            IShellItem* item = nullptr;
            const HRESULT hr = SHGetKnownFolderItem(*folder.id, static_cast<KNOWN_FOLDER_FLAG>(flags), nullptr,
                                                    IID_IShellItem, reinterpret_cast<void**>(&item));
            std::string line = std::string("SHGetKnownFolderItem ") + folder.name + " flags=" + Hr(flags) +
                               " hr=" + Hr(hr);
            if (item != nullptr) line += " path: " + NameOf(item, SIGDN_FILESYSPATH) + " release=" + Released(item);
            Line(line);
        }
    }
}

void IdListTable(PCIDLIST_ABSOLUTE folder) {
    const SHITEMID terminator = {0, {0}};
    PCIDLIST_ABSOLUTE empty = reinterpret_cast<PCIDLIST_ABSOLUTE>(&terminator);
    struct Case {
        const char* name;
        PCIDLIST_ABSOLUTE first;
        PCUIDLIST_RELATIVE second;
    };
    const Case cases[] = {
        {"null null", nullptr, nullptr},
        {"null empty", nullptr, reinterpret_cast<PCUIDLIST_RELATIVE>(empty)},
        {"empty null", empty, nullptr},
        {"empty empty", empty, reinterpret_cast<PCUIDLIST_RELATIVE>(empty)},
        {"folder null", folder, nullptr},
        {"null folder", nullptr, reinterpret_cast<PCUIDLIST_RELATIVE>(folder)},
        {"folder empty", folder, reinterpret_cast<PCUIDLIST_RELATIVE>(empty)},
        {"empty folder", empty, reinterpret_cast<PCUIDLIST_RELATIVE>(folder)},
    };
    for (const Case& c : cases) {
        PIDLIST_ABSOLUTE combined = ILCombine(c.first, c.second);
        std::string shown = "null";
        if (combined != nullptr) {
            if (ILGetSize(combined) == sizeof(USHORT)) {
                shown = "empty";
            } else if (ILIsEqual(combined, folder)) {
                shown = "folder";
            } else {
                shown = "other";
            }
        }
        Line(std::string("ILCombine ") + c.name + " out=" + shown);
        ILFree(combined);
    }
}

const SIGDN kNameKinds[] = {SIGDN_NORMALDISPLAY,         SIGDN_PARENTRELATIVEPARSING,
                            SIGDN_DESKTOPABSOLUTEPARSING, SIGDN_PARENTRELATIVEEDITING,
                            SIGDN_DESKTOPABSOLUTEEDITING, SIGDN_FILESYSPATH,
                            SIGDN_PARENTRELATIVEFORADDRESSBAR, SIGDN_PARENTRELATIVE};

const char* KindName(SIGDN kind) {
    switch (kind) {
        case SIGDN_NORMALDISPLAY: return "NORMALDISPLAY";
        case SIGDN_PARENTRELATIVEPARSING: return "PARENTRELATIVEPARSING";
        case SIGDN_DESKTOPABSOLUTEPARSING: return "DESKTOPABSOLUTEPARSING";
        case SIGDN_PARENTRELATIVEEDITING: return "PARENTRELATIVEEDITING";
        case SIGDN_DESKTOPABSOLUTEEDITING: return "DESKTOPABSOLUTEEDITING";
        case SIGDN_FILESYSPATH: return "FILESYSPATH";
        case SIGDN_PARENTRELATIVEFORADDRESSBAR: return "PARENTRELATIVEFORADDRESSBAR";
        case SIGDN_PARENTRELATIVE: return "PARENTRELATIVE";
        default: return "?";
    }
}

void RelativeNameTable(IShellItem* folder) {
    const char16_t* names[] = {
        u"Documents.library-ms",
        u"documents.LIBRARY-MS",
        u"Mixed Case.library-ms",
        u"mixed case.library-ms",
        u"\u00C9t\u00E9 Caf\u00E9.library-ms",
        u"\u00E9T\u00C9 CAF\u00C9.library-ms",       // accented letters in the other case
        u"\u03A3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2.library-ms",
        u"\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2.library-ms",  // Greek in the other case
        u"\U00010400\U00010428.library-ms",
        u"\U00010428\U00010428.library-ms",          // Deseret in the other case
        u"dots.in.name.library-ms",
        u"Documents",
        u"SubFolder",
        u"subfolder",
        u"\u03C9mega dir",
        u"a.b c",
        u"SubFolder\\Inner",
        u"SubFolder\\",
        u"..",
        u".",
        u"",
        u"Missing.library-ms",
        u"Documents.library-ms\\x",
    };
    for (const char16_t* name : names) {
        IShellItem* item = nullptr;
        const Text wide = T(name);
        const HRESULT hr = SHCreateItemFromRelativeName(folder, wide.c_str(), nullptr, IID_IShellItem,
                                                        reinterpret_cast<void**>(&item));
        std::string line = "SHCreateItemFromRelativeName \"" + Shown(wide) + "\" hr=" + Hr(hr);
        if (item != nullptr) line += " parsing: " + NameOf(item, SIGDN_PARENTRELATIVEPARSING);
        Line(line + " release=" + Released(item));
    }
}

// A known folder whose directory does not exist (the public Libraries folder, which a new Wine prefix
// lacks): the existence check that flag 0 makes, and the flag that skips it.
void MissingFolderTable() {
    for (DWORD flags : {DWORD{0}, DWORD{KF_FLAG_DONT_VERIFY}}) {
        PIDLIST_ABSOLUTE list = nullptr;
        HRESULT hr = SHGetKnownFolderIDList(FOLDERID_PublicLibraries, flags, nullptr, &list);
        Line("SHGetKnownFolderIDList missing PublicLibraries flags=" + Hr(flags) + " hr=" + Hr(hr) +
             " out=" + (list ? "set" : "null"));
        ILFree(list);
        IShellItem* item = nullptr;
        hr = SHGetKnownFolderItem(FOLDERID_PublicLibraries, static_cast<KNOWN_FOLDER_FLAG>(flags), nullptr,
                                  IID_IShellItem, reinterpret_cast<void**>(&item));
        Line("SHGetKnownFolderItem missing PublicLibraries flags=" + Hr(flags) + " hr=" + Hr(hr) +
             " out=" + (item ? "set" : "null") + " release=" + Released(item));
    }
}

void DisplayNameTable(const char* what, IShellItem* item) {
    for (SIGDN kind : kNameKinds) {
        Line(std::string("GetDisplayName ") + what + " " + KindName(kind) + " " + NameOf(item, kind));
    }
}

// Every name of file-system folders that both shells have, as the folders a library holds are
// named: each one's own path prints as <PATH>.
void KnownFolderNames() {
    const struct {
        const char* name;
        const KNOWNFOLDERID* id;
    } folders[] = {{"Desktop", &FOLDERID_Desktop},
                   {"Documents", &FOLDERID_Documents},
                   {"PublicDocuments", &FOLDERID_PublicDocuments}};
    for (const auto& folder : folders) {
        IShellItem* item = nullptr;
        const HRESULT hr = SHGetKnownFolderItem(*folder.id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem,
                                                reinterpret_cast<void**>(&item));
        const std::string what = std::string("known ") + folder.name;
        if (FAILED(hr)) {
            Line("GetDisplayName " + what + " unreachable hr=" + Hr(hr));
            continue;
        }
        LPWSTR path = nullptr;
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) g_item_path = path;
        CoTaskMemFree(path);
        DisplayNameTable(what.c_str(), item);
        g_item_path.clear();
        Line("GetDisplayName " + what + " release=" + Released(item));
    }
}

void ChildNames(IShellItem* folder) {
    const char16_t* children[] = {u"Documents.library-ms", u"\u03A3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2.library-ms",
                                  u"SubFolder"};
    for (const char16_t* child : children) {
        IShellItem* item = nullptr;
        const Text wide = T(child);
        const HRESULT hr = SHCreateItemFromRelativeName(folder, wide.c_str(), nullptr, IID_IShellItem,
                                                        reinterpret_cast<void**>(&item));
        const std::string what = "child \"" + Shown(wide) + "\"";
        if (FAILED(hr)) {
            Line("GetDisplayName " + what + " unreachable hr=" + Hr(hr));
            continue;
        }
        DisplayNameTable(what.c_str(), item);
        Line("GetDisplayName " + what + " release=" + Released(item));
    }
}

// One enumeration in batches of `batch`, then two calls after the end; the names sorted at the end.
void EnumerationTable(PCIDLIST_ABSOLUTE folder_list, IShellFolder* folder, SHCONTF flags, const char* flag_name,
                      ULONG batch) {
    IEnumIDList* items = nullptr;
    HRESULT hr = folder->EnumObjects(nullptr, flags, &items);
    const std::string head = std::string("EnumObjects ") + flag_name + " batch=" + std::to_string(batch);
    Line(head + " hr=" + Hr(hr) + " out=" + (items ? "set" : "null"));
    if (items == nullptr) return;
    std::vector<std::string> names;
    std::vector<PITEMID_CHILD> got(batch);
    int after_end = 0;
    for (int call = 0; call < 64 && after_end < 2; ++call) {
        ULONG fetched = 12345;
        std::fill(got.begin(), got.end(), nullptr);
        hr = items->Next(batch, got.data(), &fetched);
        Line(head + " Next hr=" + Hr(hr) + " fetched=" + std::to_string(fetched));
        for (ULONG i = 0; i < fetched && i < batch; ++i) {
            PIDLIST_ABSOLUTE absolute = ILCombine(folder_list, got[i]);
            IShellItem* item = nullptr;
            if (absolute != nullptr &&
                SUCCEEDED(SHCreateItemFromIDList(absolute, IID_IShellItem, reinterpret_cast<void**>(&item)))) {
                const std::string name = NameOf(item, SIGDN_PARENTRELATIVEPARSING);
                names.push_back(name + " release=" + Released(item));
            } else {
                names.push_back("no item");
            }
            ILFree(absolute);
            ILFree(got[i]);
        }
        if (hr != S_OK) ++after_end;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) Line(head + " item " + name);
    Line(head + " release=" + Released(items));
}

}  // namespace

// A known folder's file-system path, or empty.
Text KnownFolderPath(REFKNOWNFOLDERID id) {
    Text text;
    IShellItem* item = nullptr;
    if (FAILED(SHGetKnownFolderItem(id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, reinterpret_cast<void**>(&item))))
        return text;
    LPWSTR path = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) text = path;
    CoTaskMemFree(path);
    item->Release();
    return text;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parity DIR\n");
        return 2;
    }
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Line("CoInitializeEx APARTMENTTHREADED hr=" + Hr(hr));
    hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Line("CoInitializeEx APARTMENTTHREADED again hr=" + Hr(hr));
    CoUninitialize();
    hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Line("CoInitializeEx MULTITHREADED hr=" + Hr(hr));

    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = 12;
    Line(std::string("GetVersionExW size=12 ok=") + (GetVersionExW(&version) ? "1" : "0"));
    version.dwOSVersionInfoSize = sizeof version;
    const bool filled = GetVersionExW(&version) != 0;
    Line(std::string("GetVersionExW size=276 ok=") + (filled ? "1" : "0") +
         " platform=" + std::to_string(version.dwPlatformId));

    g_desktop_path = KnownFolderPath(FOLDERID_Desktop);
    g_profile_path = KnownFolderPath(FOLDERID_Profile);

    WcsicmpTable();
    GuidTextTable();
    KnownFolderTable();
    KnownFolderNames();

    PIDLIST_ABSOLUTE folder_list = nullptr;
    if (!ReachFolder(argv[1], &folder_list)) {
        std::fprintf(stderr, "parity: cannot lay out or reach the folder %s\n", argv[1]);
        return 1;
    }
    IdListTable(folder_list);
    MissingFolderTable();
    NewerKnownFolderTable();

    IShellItem* folder_item = nullptr;
    hr = SHCreateItemFromIDList(folder_list, IID_IShellItem, reinterpret_cast<void**>(&folder_item));
    Line("SHCreateItemFromIDList folder hr=" + Hr(hr));
    if (folder_item != nullptr) {
        DisplayNameTable("folder", folder_item);
        RelativeNameTable(folder_item);
        ChildNames(folder_item);
        Line("SHCreateItemFromIDList folder release=" + Released(folder_item));
    }

    IShellFolder* folder = nullptr;
    hr = SHBindToObject(nullptr, folder_list, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder));
    Line("SHBindToObject folder hr=" + Hr(hr));
    if (folder != nullptr) {
        const ULONG batches[] = {1, 2, 2048};
        for (ULONG batch : batches) {
            EnumerationTable(folder_list, folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, "FOLDERS|NONFOLDERS", batch);
        }
        EnumerationTable(folder_list, folder, SHCONTF_NONFOLDERS, "NONFOLDERS", 2048);
        EnumerationTable(folder_list, folder, SHCONTF_FOLDERS, "FOLDERS", 2048);
        Line("SHBindToObject folder release=" + Released(folder));
    }
    ILFree(folder_list);
    CoUninitialize();
    Line("end");
    return 0;
}
