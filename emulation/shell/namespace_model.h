// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The namespace model behind the shell functions: nodes (the desktop, folders, the Libraries folder,
// libraries), the known-folder table, and the IDLists that name nodes.
//
// An IDList names a node by the chain from the desktop: one SHITEMID per level, each carrying the
// namespace's generation and the node's number, so an IDList of an earlier namespace resolves to nothing.
#pragma once

#include "api/shell_api.h"
#include "profiles/emu_profile.h"
#include "text/guid_text.h"

#include <unordered_map>
#include <memory>

namespace emu {
namespace detail {

enum class NodeKind { Desktop, Folder, LibrariesFolder, Library };

struct Node {
    std::uint32_t id = 0;
    std::uint32_t parent = 0;  // the desktop is its own parent
    NodeKind kind = NodeKind::Folder;
    FolderKind storage = FolderKind::FileSystem;
    std::u16string name;       // NORMALDISPLAY
    std::u16string parsing;    // PARENTRELATIVEPARSING
    std::u16string path;       // file-system path; empty when there is none
    bool reachable = true;     // false: a missing folder, or one on an offline share
    std::u16string shell_path;  // a shell folder without a path (Computer, Network): its parsing name
    // Libraries.
    bool valid = true;
    std::string problem;  // why it is no library description, when the file said
    bool has_item = true;
    bool names_fail = false;
    std::vector<std::uint32_t> folders;
    bool locations_dropped = false;  // a location named no folder: GetFolders answers S_FALSE
    // The Libraries folder: its children in enumeration order; a folder: the library files in it.
    std::vector<std::uint32_t> children;
};

// The category of a known folder whose definition the system has no table entry for.
constexpr KF_CATEGORY kNoCategory = static_cast<KF_CATEGORY>(0);

struct KnownFolderEntry {
    KNOWNFOLDERID id;
    std::uint32_t node;
    const char16_t* name;  // the canonical name (shell:NAME); empty when the table has none
    KF_CATEGORY category;
};

class Namespace {
public:
    explicit Namespace(const Profile& profile);

    const Node& Desktop() const { return nodes_[0]; }
    const Node* Find(std::uint32_t id) const { return id < nodes_.size() ? &nodes_[id] : nullptr; }
    // The node that a chain of items names, starting at `start`; null if any item is not ours.
    const Node* Resolve(const Node& start, PCUIDLIST_RELATIVE pidl) const;
    const Node* KnownFolder(REFKNOWNFOLDERID id) const;
    // The same, as the shell answers: E_INVALIDARG for an identifier the system does not know,
    // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for a standard library whose file is absent,
    // HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND) for a folder that cannot be reached unless the flags
    // skip the check (KF_FLAG_DONT_VERIFY) or create the folder (KF_FLAG_CREATE); a folder on an
    // offline share cannot be created, so KF_FLAG_CREATE fails there whatever else is passed.
    HRESULT FindKnownFolder(REFKNOWNFOLDERID id, DWORD flags, const Node** node) const;
    const KnownFolderEntry* KnownFolderOf(const Node& node) const;
    const KnownFolderEntry* KnownFolderEntryOf(REFKNOWNFOLDERID id) const;
    // Every known folder the system defines, the standard libraries whose files are absent too.
    std::vector<KNOWNFOLDERID> KnownFolderIds() const;
    const Node* ChildByName(const Node& parent, const WCHAR* name) const;
    const std::vector<std::uint32_t>& ChildrenOf(const Node& parent) const;

    // Fresh IDLists in task memory (null when out of memory).
    PIDLIST_ABSOLUTE AbsoluteIdList(const Node& node) const;
    PITEMID_CHILD ChildIdList(const Node& node) const;

    // The bytes of the library description file at a path, as the profile read them.
    bool FileContent(const std::u16string& path, std::string* bytes) const;

    // What GetDisplayName answers for this node, S_OK with the text or a failure.
    HRESULT DisplayName(const Node& node, SIGDN kind, std::u16string* text) const;

private:
    std::uint32_t AddNode(Node node);
    std::uint32_t AddLibrary(const Library& library, std::uint32_t parent);
    std::uint32_t FolderAt(const std::u16string& path, FolderKind kind);
    std::uint32_t ResolveLocation(const LibraryFolder& folder);
    std::uint32_t ShellLocation(const std::u16string& name, const std::u16string& rest);
    std::uint32_t VirtualFolder(const char16_t* shell_path, const std::u16string& name);
    void IndexChild(std::uint32_t parent, std::uint32_t child);
    static std::u16string ChildKey(std::uint32_t parent, const char16_t* name);
    bool Reachable(const std::u16string& path) const;
    bool OnOfflineShare(const std::u16string& path) const;
    std::u16string libraries_path_;
    std::u16string language_;
    unsigned version_;  // major * 256 + minor
    std::vector<std::u16string> missing_;  // in the shell's path form
    std::vector<std::u16string> offline_;
    std::unordered_map<std::u16string, std::string> files_;  // folded path -> bytes
    std::uint32_t generation_;
    std::unordered_map<std::u16string, std::uint32_t> by_location_;  // folded path or name -> folder
    std::unordered_map<std::u16string, std::uint32_t> children_by_name_;  // parent and folded name -> child
    std::vector<Node> nodes_;
    std::vector<KnownFolderEntry> known_;
    std::vector<KNOWNFOLDERID> absent_;  // standard libraries the profile lacks
};

typedef std::shared_ptr<const Namespace> NamespacePtr;

// The installed namespace (never null once any shell function ran).
NamespacePtr CurrentNamespace();
void Install(NamespacePtr space);

}  // namespace detail
}  // namespace emu
