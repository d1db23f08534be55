// The namespace model: building it from a profile, IDLists of its nodes, and their display names.
#include "namespace_model.h"

#include "api/crt.h"
#include "api/windows_versions.h"
#include "books/books_internal.h"
#include "com/task_memory.h"
#include "profiles/display_names.h"
#include "profiles/known_folder_table.h"
#include "profiles/location_forms.h"
#include "text/guid_text.h"
#include "text/text.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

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
const char16_t kNetworkShellPath[] = u"::{F02C1A0D-BE21-4350-88B0-7367FC96EF3C}";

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

Namespace::Namespace(const Profile& profile)
    : language_(profile.language),
      version_(SystemVersionNumber(profile.system)),
      generation_(++g_generations) {
    for (const std::u16string& path : profile.missing) missing_.push_back(ShellPathForm(path));
    for (const std::u16string& share : profile.offline) offline_.push_back(ShellPathForm(share));
    // A system without libraries (before Windows 7) knows none of the folders that came with them.
    const bool libraries = SystemDefines(profile, kWindows7);

    // Every known folder's path: its default below its parent, or where the profile moved it; a
    // folder below a moved one moves with it unless it is moved itself.
    std::vector<std::pair<const FolderDefinition*, std::u16string>> paths;
    auto path_of = [&](const KNOWNFOLDERID* id, std::u16string* path) {
        for (const auto& entry : paths)
            if (*entry.first->id == *id) {
                *path = entry.second;
                return true;
            }
        return false;
    };
    for (std::size_t i = 0; i < kFolderDefinitionCount; ++i) {
        const FolderDefinition& definition = kFolderDefinitions[i];
        if (!SystemDefines(profile, definition.since)) continue;
        std::u16string path;
        if (definition.parent == nullptr) {
            path = definition.relative != nullptr ? definition.relative : HomeOf(profile);
        } else if (path_of(definition.parent, &path)) {
            path += u"\\";
            path += definition.relative;
        } else {
            continue;  // its parent is not on this system
        }
        for (const MovedFolder& moved : profile.moved)
            if (moved.id == *definition.id) path = moved.path;
        paths.emplace_back(&definition, ShellPathForm(path));
    }

    Node desktop;
    desktop.kind = NodeKind::Desktop;
    desktop.name = u"Desktop";
    path_of(&FOLDERID_Desktop, &desktop.path);
    desktop.parsing = desktop.path;
    desktop.reachable = Reachable(desktop.path);
    AddNode(desktop);
    by_location_[u"path:" + Folded(desktop.path)] = 0;
    for (const auto& entry : paths)
        known_.push_back({*entry.first->id, FolderAt(entry.second, FolderKind::FileSystem), entry.first->name,
                          entry.first->category});
    // A moved known folder that this system does not define (a recording names every known folder
    // of its machine, whatever the table knows) is a known folder at its path, without a canonical
    // name or a category the machine told.
    for (const MovedFolder& moved : profile.moved) {
        bool library = moved.id == FOLDERID_UsersLibraries;
        for (const LibraryKnownFolder& definition : kLibraryKnownFolders) library = library || *definition.id == moved.id;
        if (!library && KnownFolder(moved.id) == nullptr)
            known_.push_back({moved.id, FolderAt(moved.path, FolderKind::FileSystem), u"", kNoCategory});
    }
    if (!libraries) return;
    path_of(&FOLDERID_Libraries, &libraries_path_);
    std::u16string public_path;
    path_of(&FOLDERID_PublicLibraries, &public_path);

    Node folder;
    folder.kind = NodeKind::LibrariesFolder;
    folder.storage = FolderKind::Virtual;
    folder.name = LibrariesFolderDisplayName(language_);
    folder.parsing = kLibrariesShellPath;
    const std::uint32_t libraries_id = AddNode(folder);
    known_.push_back({FOLDERID_UsersLibraries, libraries_id, kUsersLibrariesName, KF_CATEGORY_VIRTUAL});

    // The user's library files and those of all users, one list; a user's file hides a public one of
    // the same name. Each library node with the description it came from, for its folders below.
    std::vector<std::pair<std::uint32_t, const Library*>> described;
    std::vector<std::uint32_t> children;
    std::unordered_set<std::u16string> user_names;  // folded
    auto add_child = [&](const Library& library, const std::u16string& directory) {
        children.push_back(AddLibrary(library, libraries_id));
        nodes_[children.back()].path = directory + u"\\" + library.file_name;
        described.emplace_back(children.back(), &library);
    };
    for (const Library& library : profile.libraries) {
        add_child(library, libraries_path_);
        user_names.insert(Folded(library.file_name));
    }
    for (const Library& library : profile.public_libraries)
        if (user_names.count(Folded(library.file_name)) == 0) add_child(library, public_path);
    std::stable_sort(children.begin(), children.end(), [this](std::uint32_t a, std::uint32_t b) {
        return CompareNames(nodes_[a].parsing.c_str(), nodes_[b].parsing.c_str()) < 0;
    });
    nodes_[libraries_id].children = children;
    for (std::uint32_t id : children) IndexChild(libraries_id, id);

    for (const LibraryKnownFolder& definition : kLibraryKnownFolders) {
        if (!SystemDefines(profile, definition.since)) continue;
        const Node* child = ChildByName(nodes_[libraries_id], definition.file_name);
        if (child != nullptr) known_.push_back({*definition.id, child->id, definition.name, definition.category});
        else absent_.push_back(*definition.id);
    }

    // Library files in ordinary folders: children of their folder, in the profile's order.
    std::vector<PlacedLibrary> placed = profile.placed;
    for (const Library& library : profile.desktop) placed.push_back({desktop.path, library});
    for (const PlacedLibrary& file : placed) {
        const std::uint32_t parent = FolderAt(file.folder, FolderKind::FileSystem);
        if (!nodes_[parent].reachable) continue;  // a folder that is not there holds no files
        const std::uint32_t id = AddLibrary(file.library, parent);
        nodes_[id].path = nodes_[parent].path + u"\\" + file.library.file_name;
        nodes_[parent].children.push_back(id);
        IndexChild(parent, id);
        described.emplace_back(id, &file.library);  // `placed` is complete: its elements stay put
    }
    // The Desktop of all users: its files are items of the Desktop too, lying where that folder lies.
    std::u16string public_desktop;
    if (path_of(&FOLDERID_PublicDesktop, &public_desktop) && Reachable(public_desktop))
        for (const Library& library : profile.public_desktop) {
            const std::uint32_t id = AddLibrary(library, 0);
            nodes_[id].path = public_desktop + u"\\" + library.file_name;
            nodes_[0].children.push_back(id);
            IndexChild(0, id);  // after the user's own: a name of both is the user's file
            described.emplace_back(id, &library);
        }

    // Folders last, so that knownfolder: and shell: locations see the whole table.
    for (const auto& entry : described) {
        // A library read from a file (an empty one too: its parser said why it is none) keeps its bytes.
        const Library& library = *entry.second;
        if (!library.file_content.empty() || !library.problem.empty())
            files_[Folded(nodes_[entry.first].path)] = library.file_content;
        for (const LibraryFolder& location : entry.second->folders) {
            const std::uint32_t folder_id = ResolveLocation(location);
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
    node.problem = library.problem;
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
    std::u16string name, rest;
    if (StartsWithFolded(folder.location, prefix)) {
        GUID known;
        if (!ReadGuidText(folder.location.substr(prefix.size()), &known)) return kNoNode;
        const Node* node = KnownFolder(known);
        if (node != nullptr) id = node->id;
    } else if (SplitShellUrl(folder.location, &name, &rest)) {
        id = ShellLocation(name, rest);
    } else if (HasUrlScheme(folder.location)) {
        return kNoNode;  // a scheme that names no folder of the shell
    } else {
        id = FolderAt(folder.location, folder.kind);
    }
    return id != kNoNode && nodes_[id].reachable ? id : kNoNode;
}

// shell:NAME[\rest]: the known folder of that canonical name, or the folder below its path;
// shell:::{CLSID}: the shell folder of that class (Computer, Network), which has no path.
std::uint32_t Namespace::ShellLocation(const std::u16string& name, const std::u16string& rest) {
    if (name.size() > 2 && name[0] == u':' && name[1] == u':') {
        const std::u16string shell_path = name;
        if (!rest.empty()) return kNoNode;
        if (EqualFolded(shell_path, kComputerShellPath))
            return VirtualFolder(kComputerShellPath, ComputerDisplayName(language_, version_));
        if (EqualFolded(shell_path, kNetworkShellPath))
            return VirtualFolder(kNetworkShellPath, NetworkDisplayName(language_));
        return kNoNode;
    }
    for (const KnownFolderEntry& entry : known_) {
        if (!EqualNames(entry.name, name)) continue;
        const Node& node = nodes_[entry.node];
        if (rest.empty()) return node.id;
        if (node.path.empty() || node.kind == NodeKind::Library) return kNoNode;
        return FolderAt(node.path + u"\\" + rest, FolderKind::FileSystem);
    }
    return kNoNode;
}

// A folder of the shell that is no storage: named, with a parsing name of its own, no path.
std::uint32_t Namespace::VirtualFolder(const char16_t* shell_path, const std::u16string& name) {
    const std::u16string key = u"shell:" + Folded(shell_path);
    auto found = by_location_.find(key);
    if (found != by_location_.end()) return found->second;
    Node node;
    node.kind = NodeKind::Folder;
    node.storage = FolderKind::Virtual;
    node.name = name;
    node.parsing = shell_path;
    node.shell_path = shell_path;
    const std::uint32_t id = AddNode(node);
    by_location_[key] = id;
    return id;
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
    const KnownFolderEntry* entry = KnownFolderEntryOf(id);
    return entry != nullptr ? &nodes_[entry->node] : nullptr;
}

const KnownFolderEntry* Namespace::KnownFolderEntryOf(REFKNOWNFOLDERID id) const {
    for (const KnownFolderEntry& entry : known_)
        if (entry.id == id) return &entry;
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

std::vector<KNOWNFOLDERID> Namespace::KnownFolderIds() const {
    std::vector<KNOWNFOLDERID> ids(absent_);
    for (const KnownFolderEntry& entry : known_) ids.push_back(entry.id);
    return ids;
}

const KnownFolderEntry* Namespace::KnownFolderOf(const Node& node) const {
    for (const KnownFolderEntry& entry : known_)
        if (entry.node == node.id) return &entry;
    return nullptr;
}

const std::vector<std::uint32_t>& Namespace::ChildrenOf(const Node& parent) const { return parent.children; }

const Node* Namespace::ChildByName(const Node& parent, const WCHAR* name) const {
    // Names compare as CompareNames does: every unit upper-cased by the system's table.
    const auto found = children_by_name_.find(ChildKey(parent.id, name));
    return found == children_by_name_.end() ? nullptr : &nodes_[found->second];
}

// A child in the index of names, after the children before it in its parent's enumeration order:
// the first child of a name is the one found; a folder of thousands is parsed without a walk.
void Namespace::IndexChild(std::uint32_t parent, std::uint32_t child) {
    children_by_name_.emplace(ChildKey(parent, nodes_[child].parsing.c_str()), child);
}

std::u16string Namespace::ChildKey(std::uint32_t parent, const char16_t* name) {
    std::u16string key(reinterpret_cast<const char16_t*>(&parent), sizeof parent / sizeof(char16_t));
    key += Folded(name);
    return key;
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
        } else if (!node.shell_path.empty()) {
            // A shell folder of its own (Computer, Network): parsed by its class, edited by its name.
            const bool parsing = kind == SIGDN_DESKTOPABSOLUTEPARSING || kind == SIGDN_PARENTRELATIVEPARSING;
            *text = parsing ? node.shell_path : node.name;
        } else if (kind == SIGDN_DESKTOPABSOLUTEPARSING) {
            // Storage without a path (a device's): an item of the Computer folder.
            *text = std::u16string(kComputerShellPath) + u"\\" + node.name;
        } else if (kind == SIGDN_DESKTOPABSOLUTEEDITING) {
            *text = ComputerDisplayName(language_, version_) + u"\\" + node.name;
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

}  // namespace emu
