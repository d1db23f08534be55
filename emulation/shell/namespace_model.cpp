// The namespace model: building it from a profile, IDLists of its nodes, and their display names.
#include "namespace_model.h"

#include "api/crt.h"
#include "books/books_internal.h"
#include "com/task_memory.h"
#include "profiles/display_names.h"
#include "profiles/location_forms.h"
#include "text/text.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace emu {
namespace detail {
namespace {

constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;
constexpr std::uint32_t kItemMagic = 0x31756D65u;  // "emu1"

#pragma pack(push, 1)
struct ItemData {
    USHORT cb;
    std::uint32_t magic;
    std::uint32_t generation;
    std::uint32_t node;
};
#pragma pack(pop)
constexpr USHORT kItemSize = sizeof(ItemData);
static_assert(kItemSize == 14, "cb, magic, generation, node");

const char16_t kLibrariesShellPath[] = u"::{031E4825-7B94-4DC3-B131-E946B44C8DD5}";
const char16_t kComputerShellPath[] = u"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

std::atomic<std::uint32_t> g_generations{0};

std::u16string LastComponent(std::u16string path) {
    while (path.size() > 1 && path.back() == u'\\') path.pop_back();
    std::size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The key under which a location is one folder: paths and names match as the file system matches them.
std::u16string Folded(const std::u16string& text) {
    std::u16string folded(text);
    for (auto& c : folded) c = UpperCaseUnit(c);
    return folded;
}

bool IsOurItem(const BYTE* bytes, ItemData* item) {
    std::memcpy(item, bytes, sizeof(ItemData));
    return item->cb == kItemSize && item->magic == kItemMagic;
}

}  // namespace

std::u16string GuidText(REFGUID guid) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text = u"{";
    auto hex = [&](unsigned long value, int count) {
        for (int shift = (count - 1) * 4; shift >= 0; shift -= 4) text.push_back(digits[(value >> shift) & 0xF]);
    };
    hex(guid.Data1, 8);
    text.push_back(u'-');
    hex(guid.Data2, 4);
    text.push_back(u'-');
    hex(guid.Data3, 4);
    text.push_back(u'-');
    hex(guid.Data4[0], 2);
    hex(guid.Data4[1], 2);
    text.push_back(u'-');
    for (int i = 2; i < 8; ++i) hex(guid.Data4[i], 2);
    text.push_back(u'}');
    return text;
}

bool ReadGuidText(const std::u16string& text, GUID* guid) {
    if (text.size() != 38) return false;
    unsigned long data1 = 0;
    unsigned int data2 = 0, data3 = 0, word = 0;
    unsigned int bytes[6] = {};
    int fields = swscanf_s(reinterpret_cast<const WCHAR*>(text.c_str()), u"{%8lx-%4x-%4x-%4x-%2x%2x%2x%2x%2x%2x",
                           &data1, &data2, &data3, &word, &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4],
                           &bytes[5]);
    if (fields != 10 || text.back() != u'}') return false;
    guid->Data1 = data1;
    guid->Data2 = static_cast<unsigned short>(data2);
    guid->Data3 = static_cast<unsigned short>(data3);
    guid->Data4[0] = static_cast<unsigned char>(word >> 8);
    guid->Data4[1] = static_cast<unsigned char>(word);
    for (int i = 0; i < 6; ++i) guid->Data4[2 + i] = static_cast<unsigned char>(bytes[i]);
    return true;
}

Namespace::Namespace(const Profile& profile) : language_(profile.language), generation_(++g_generations) {
    for (const std::u16string& path : profile.missing) missing_.push_back(ShellPathForm(path));
    for (const std::u16string& share : profile.offline) offline_.push_back(ShellPathForm(share));
    const std::u16string user_dir = ShellPathForm(HomeOf(profile));
    Node desktop;
    desktop.kind = NodeKind::Desktop;
    desktop.name = u"Desktop";
    desktop.path = user_dir + u"\\Desktop";
    desktop.parsing = desktop.path;
    desktop.reachable = Reachable(desktop.path);
    AddNode(desktop);
    by_location_[u"path:" + Folded(desktop.path)] = 0;
    known_.push_back({FOLDERID_Desktop, 0});

    struct Standard {
        const KNOWNFOLDERID* id;
        std::u16string path;
    };
    libraries_path_ = user_dir + u"\\AppData\\Roaming\\Microsoft\\Windows\\Libraries";
    const Standard standard[] = {
        {&FOLDERID_Profile, user_dir},
        {&FOLDERID_Documents, user_dir + u"\\Documents"},
        {&FOLDERID_Music, user_dir + u"\\Music"},
        {&FOLDERID_Pictures, user_dir + u"\\Pictures"},
        {&FOLDERID_Videos, user_dir + u"\\Videos"},
        {&FOLDERID_Downloads, user_dir + u"\\Downloads"},
        {&FOLDERID_UserProfiles, u"C:\\Users"},
        {&FOLDERID_Public, u"C:\\Users\\Public"},
        {&FOLDERID_PublicDesktop, u"C:\\Users\\Public\\Desktop"},
        {&FOLDERID_PublicDocuments, u"C:\\Users\\Public\\Documents"},
        {&FOLDERID_PublicDownloads, u"C:\\Users\\Public\\Downloads"},
        {&FOLDERID_PublicMusic, u"C:\\Users\\Public\\Music"},
        {&FOLDERID_PublicPictures, u"C:\\Users\\Public\\Pictures"},
        {&FOLDERID_PublicVideos, u"C:\\Users\\Public\\Videos"},
    };
    for (const Standard& folder : standard) known_.push_back({*folder.id, FolderAt(folder.path, FolderKind::FileSystem)});
    // A system without libraries (before Windows 7) knows none of the folders that came with them.
    if (!profile.libraries_folder) return;
    known_.push_back({FOLDERID_Libraries, FolderAt(libraries_path_, FolderKind::FileSystem)});
    known_.push_back({FOLDERID_PublicLibraries, FolderAt(u"C:\\Users\\Public\\Libraries", FolderKind::FileSystem)});

    Node libraries;
    libraries.kind = NodeKind::LibrariesFolder;
    libraries.storage = FolderKind::Virtual;
    libraries.name = LibrariesFolderDisplayName(language_);
    libraries.parsing = kLibrariesShellPath;
    std::uint32_t libraries_id = AddNode(libraries);
    known_.push_back({FOLDERID_UsersLibraries, libraries_id});

    // Each library node with the description it came from, for its folders below.
    std::vector<std::pair<std::uint32_t, const Library*>> described;
    std::vector<std::uint32_t> children;
    for (const Library& library : profile.libraries) {
        children.push_back(AddLibrary(library, libraries_id));
        nodes_[children.back()].path = libraries_path_ + u"\\" + library.file_name;
        described.emplace_back(children.back(), &library);
    }
    std::stable_sort(children.begin(), children.end(), [this](std::uint32_t a, std::uint32_t b) {
        return CompareNames(nodes_[a].parsing.c_str(), nodes_[b].parsing.c_str()) < 0;
    });
    nodes_[libraries_id].children = children;

    const std::pair<const KNOWNFOLDERID*, const char16_t*> library_ids[] = {
        {&FOLDERID_DocumentsLibrary, u"Documents.library-ms"},
        {&FOLDERID_MusicLibrary, u"Music.library-ms"},
        {&FOLDERID_PicturesLibrary, u"Pictures.library-ms"},
        {&FOLDERID_VideosLibrary, u"Videos.library-ms"},
    };
    for (const auto& entry : library_ids) {
        const Node* child = ChildByName(nodes_[libraries_id], entry.second);
        if (child != nullptr) known_.push_back({*entry.first, child->id});
        else absent_.push_back(*entry.first);
    }

    // Library files in ordinary folders: children of their folder, in the profile's order.
    for (const PlacedLibrary& placed : profile.placed) {
        const std::uint32_t folder = FolderAt(placed.folder, FolderKind::FileSystem);
        if (!nodes_[folder].reachable) continue;  // a folder that is not there holds no files
        const std::uint32_t id = AddLibrary(placed.library, folder);
        nodes_[id].path = nodes_[folder].path + u"\\" + placed.library.file_name;
        nodes_[folder].children.push_back(id);
        described.emplace_back(id, &placed.library);
    }

    // Folders last, so that knownfolder: locations see the whole table.
    for (const auto& entry : described) {
        if (!entry.second->file_content.empty()) files_[Folded(nodes_[entry.first].path)] = entry.second->file_content;
        for (const LibraryFolder& folder : entry.second->folders) {
            std::uint32_t folder_id = ResolveLocation(folder);
            if (folder_id != kNoNode) nodes_[entry.first].folders.push_back(folder_id);
            else nodes_[entry.first].locations_dropped = true;
        }
    }
}

std::uint32_t Namespace::AddLibrary(const Library& library, std::uint32_t parent) {
    Node node;
    node.parent = parent;
    node.kind = NodeKind::Library;
    node.storage = FolderKind::Virtual;
    node.parsing = library.file_name;
    node.name = LibraryDisplayName(library.name, library.file_name, language_);
    node.valid = library.valid;
    node.has_item = library.has_item;
    node.names_fail = library.names_fail;
    return AddNode(node);
}

std::uint32_t Namespace::AddNode(Node node) {
    node.id = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(std::move(node));
    return nodes_.back().id;
}

std::uint32_t Namespace::FolderAt(const std::u16string& written, FolderKind kind) {
    const std::u16string location = kind == FolderKind::FileSystem ? ShellPathForm(written) : written;
    std::u16string key = (kind == FolderKind::FileSystem ? u"path:" : u"name:") + Folded(location);
    auto found = by_location_.find(key);
    if (found != by_location_.end()) return found->second;
    Node node;
    node.kind = NodeKind::Folder;
    node.storage = kind;
    if (kind == FolderKind::FileSystem) {
        node.path = location;
        node.name = LastComponent(location);
        node.reachable = Reachable(location);
    } else {
        node.name = location;
    }
    node.parsing = node.name;
    std::uint32_t id = AddNode(node);
    by_location_[key] = id;
    return id;
}

// The folder a location names, or kNoNode when it names none that can be reached.
std::uint32_t Namespace::ResolveLocation(const LibraryFolder& folder) {
    static const std::u16string prefix = u"knownfolder:";
    std::uint32_t id = kNoNode;
    if (StartsWithFolded(folder.location, prefix)) {
        GUID known;
        if (!ReadGuidText(folder.location.substr(prefix.size()), &known)) return kNoNode;
        const Node* node = KnownFolder(known);
        if (node != nullptr) id = node->id;
    } else {
        id = FolderAt(folder.location, folder.kind);
    }
    return id != kNoNode && nodes_[id].reachable ? id : kNoNode;
}

bool Namespace::Reachable(const std::u16string& path) const {
    for (const std::u16string& missing : missing_)
        if (IsAtOrBelow(path, missing)) return false;
    return !OnOfflineShare(path);
}

bool Namespace::OnOfflineShare(const std::u16string& path) const {
    for (const std::u16string& share : offline_)
        if (IsAtOrBelow(path, share)) return true;
    return false;
}

bool Namespace::FileContent(const std::u16string& path, std::string* bytes) const {
    const auto found = files_.find(Folded(ShellPathForm(path)));
    if (found == files_.end()) return false;
    *bytes = found->second;
    return true;
}

const Node* Namespace::Resolve(const Node& start, PCUIDLIST_RELATIVE pidl) const {
    if (pidl == nullptr) return nullptr;
    const Node* current = &start;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(pidl);
    for (;;) {
        USHORT cb;
        std::memcpy(&cb, bytes, sizeof cb);
        if (cb == 0) return current;
        ItemData item;
        if (!IsOurItem(bytes, &item) || item.generation != generation_) return nullptr;
        const Node* next = Find(item.node);
        if (next == nullptr || next->kind == NodeKind::Desktop || next->parent != current->id) return nullptr;
        current = next;
        bytes += cb;
    }
}

const Node* Namespace::KnownFolder(REFKNOWNFOLDERID id) const {
    for (const KnownFolderEntry& entry : known_)
        if (entry.id == id) return &nodes_[entry.node];
    return nullptr;
}

HRESULT Namespace::FindKnownFolder(REFKNOWNFOLDERID id, DWORD flags, const Node** node) const {
    *node = KnownFolder(id);
    if (*node != nullptr) {
        if (!(*node)->reachable && (flags & (KF_FLAG_DONT_VERIFY | KF_FLAG_CREATE)) == 0) {
            *node = nullptr;
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        }
        // Only a missing folder can be made: nothing can be on a share that cannot be reached.
        if ((flags & KF_FLAG_CREATE) != 0 && OnOfflineShare((*node)->path)) {
            *node = nullptr;
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        }
        return S_OK;
    }
    for (const KNOWNFOLDERID& absent : absent_)
        if (absent == id) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return E_INVALIDARG;
}

const KnownFolderEntry* Namespace::KnownFolderOf(const Node& node) const {
    for (const KnownFolderEntry& entry : known_)
        if (entry.node == node.id) return &entry;
    return nullptr;
}

const std::vector<std::uint32_t>& Namespace::ChildrenOf(const Node& parent) const { return parent.children; }

const Node* Namespace::ChildByName(const Node& parent, const WCHAR* name) const {
    for (std::uint32_t id : ChildrenOf(parent))
        if (CompareNames(nodes_[id].parsing.c_str(), name) == 0) return &nodes_[id];
    return nullptr;
}

PIDLIST_ABSOLUTE Namespace::AbsoluteIdList(const Node& node) const {
    std::vector<std::uint32_t> chain;
    for (const Node* at = &node; at->kind != NodeKind::Desktop; at = &nodes_[at->parent]) chain.push_back(at->id);
    std::size_t bytes = chain.size() * kItemSize + sizeof(USHORT);
    auto* list = static_cast<BYTE*>(TaskAlloc(bytes, BlockKind::IdList));
    if (list == nullptr) return nullptr;
    BYTE* at = list;
    for (auto id = chain.rbegin(); id != chain.rend(); ++id, at += kItemSize) {
        ItemData item{kItemSize, kItemMagic, generation_, *id};
        std::memcpy(at, &item, kItemSize);
    }
    std::memset(at, 0, sizeof(USHORT));
    return reinterpret_cast<PIDLIST_ABSOLUTE>(list);
}

PITEMID_CHILD Namespace::ChildIdList(const Node& node) const {
    auto* list = static_cast<BYTE*>(TaskAlloc(kItemSize + sizeof(USHORT), BlockKind::IdList));
    if (list == nullptr) return nullptr;
    ItemData item{kItemSize, kItemMagic, generation_, node.id};
    std::memcpy(list, &item, kItemSize);
    std::memset(list + kItemSize, 0, sizeof(USHORT));
    return reinterpret_cast<PITEMID_CHILD>(list);
}

HRESULT Namespace::DisplayName(const Node& node, SIGDN kind, std::u16string* text) const {
    if (node.names_fail) return E_FAIL;
    switch (kind) {
    case SIGDN_NORMALDISPLAY:
    case SIGDN_PARENTRELATIVEPARSING:
    case SIGDN_DESKTOPABSOLUTEPARSING:
    case SIGDN_PARENTRELATIVEEDITING:
    case SIGDN_DESKTOPABSOLUTEEDITING:
    case SIGDN_FILESYSPATH:
    case SIGDN_PARENTRELATIVEFORADDRESSBAR:
    case SIGDN_PARENTRELATIVE:
        break;
    default:
        return E_INVALIDARG;  // URL, and the names that came after Windows 7
    }
    const bool absolute =
        kind == SIGDN_DESKTOPABSOLUTEPARSING || kind == SIGDN_DESKTOPABSOLUTEEDITING || kind == SIGDN_FILESYSPATH;
    switch (node.kind) {
    case NodeKind::Desktop:
        // The root has no parent: every relative name is its own name, every absolute one its path.
        *text = absolute ? node.path : node.name;
        break;
    case NodeKind::LibrariesFolder:
        if (kind == SIGDN_FILESYSPATH) return E_INVALIDARG;
        *text = kind == SIGDN_PARENTRELATIVEPARSING || kind == SIGDN_DESKTOPABSOLUTEPARSING ? node.parsing : node.name;
        break;
    case NodeKind::Library:
        if (nodes_[node.parent].kind != NodeKind::LibrariesFolder) {
            // A library file in an ordinary folder is a file of that folder.
            *text = kind == SIGDN_PARENTRELATIVEPARSING ? node.parsing : absolute ? node.path : node.name;
            break;
        }
        switch (kind) {
        case SIGDN_PARENTRELATIVEPARSING: *text = node.parsing; break;
        case SIGDN_DESKTOPABSOLUTEPARSING: *text = std::u16string(kLibrariesShellPath) + u"\\" + node.parsing; break;
        case SIGDN_DESKTOPABSOLUTEEDITING: *text = nodes_[node.parent].name + u"\\" + node.name; break;
        case SIGDN_FILESYSPATH: return E_INVALIDARG;  // a library is no file-system item
        default: *text = node.name; break;
        }
        break;
    case NodeKind::Folder:
        if (node.storage == FolderKind::FileSystem) {
            *text = absolute ? node.path : node.name;
        } else if (kind == SIGDN_FILESYSPATH) {
            return E_INVALIDARG;
        } else if (kind == SIGDN_DESKTOPABSOLUTEPARSING) {
            *text = std::u16string(kComputerShellPath) + u"\\" + node.name;
        } else if (kind == SIGDN_DESKTOPABSOLUTEEDITING) {
            *text = u"Computer\\" + node.name;
        } else {
            *text = node.name;
        }
        break;
    }
    return S_OK;
}

namespace {
std::mutex g_current_mutex;
NamespacePtr g_current;
}  // namespace

NamespacePtr CurrentNamespace() {
    std::lock_guard<std::mutex> lock(g_current_mutex);
    if (!g_current) g_current = std::make_shared<const Namespace>(DefaultProfile());
    return g_current;
}

void Install(NamespacePtr space) {
    std::lock_guard<std::mutex> lock(g_current_mutex);
    g_current = std::move(space);
}

}  // namespace detail

Profile DefaultProfile() {
    struct Standard {
        const char16_t* file_name;
        const char16_t* name;  // as Windows writes it into its own library files
        const KNOWNFOLDERID* user;
        const KNOWNFOLDERID* shared;
    };
    const Standard standard[] = {
        {u"Documents.library-ms", u"@shell32.dll,-34575", &FOLDERID_Documents, &FOLDERID_PublicDocuments},
        {u"Music.library-ms", u"@shell32.dll,-34584", &FOLDERID_Music, &FOLDERID_PublicMusic},
        {u"Pictures.library-ms", u"@shell32.dll,-34595", &FOLDERID_Pictures, &FOLDERID_PublicPictures},
        {u"Videos.library-ms", u"@shell32.dll,-34620", &FOLDERID_Videos, &FOLDERID_PublicVideos},
    };
    Profile profile;
    for (const Standard& entry : standard) {
        Library library;
        library.file_name = entry.file_name;
        library.name = entry.name;
        library.folders.push_back({u"knownfolder:" + detail::GuidText(*entry.user), FolderKind::FileSystem});
        library.folders.push_back({u"knownfolder:" + detail::GuidText(*entry.shared), FolderKind::FileSystem});
        profile.libraries.push_back(library);
    }
    return profile;
}

void UseProfile(const Profile& profile) { detail::Install(std::make_shared<const detail::Namespace>(profile)); }

bool ReadLibraryFile(const std::u16string& path, std::string* bytes) {
    return detail::CurrentNamespace()->FileContent(path, bytes);
}

}  // namespace emu
