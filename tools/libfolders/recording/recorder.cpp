#include "recorder.h"

#include <cstring>
#include <initializer_list>
#include <map>
#include <set>

#include "answer_checks.h"
#include "answer_forms.h"
#include "check/expectations.h"
#include "check/owned.h"
#include "check/shell_view.h"
#include "check/text_utf8.h"
#include "emulation/api/library_known_folders.h"
#include "machine.h"

namespace libfolders {
namespace {

// "name=HR" and, on success, the quoted name; the name itself in *name.
std::string NameAnswer(IShellItem* item, SIGDN kind, std::u16string* name = nullptr) {
    TaskText text;
    const HRESULT hr = item->GetDisplayName(kind, text.Out());
    // A call may succeed without giving a text; the answer is then the code alone. In both cases
    // *name is left as it was, and callers take an empty name to mean that there is none.
    if (FAILED(hr) || !text) return NameValue(hr, nullptr);
    const std::u16string got = TextOf(text.Get());
    if (name != nullptr) *name = got;
    return NameValue(hr, &got);
}

// "item=HR" and, for an item, its desktop-absolute parsing name.
std::string ItemAnswer(HRESULT hr, IShellItem* item) {
    return ItemValue(hr) + (SUCCEEDED(hr) && item != nullptr ? " " + NameAnswer(item, SIGDN_DESKTOPABSOLUTEPARSING) : "");
}

// A known folder's file-system path, whether the folder exists or not: "item=HR name=HR "PATH"".
std::string KnownFolderPath(const GUID& id, std::u16string* path) {
    Com<IShellItem> item;
    const HRESULT hr = SHGetKnownFolderItem(id, KF_FLAG_DONT_VERIFY, nullptr, IID_IShellItem, item.OutVoid());
    if (FAILED(hr) || !item) return ItemValue(hr);
    return ItemValue(hr) + " " + NameAnswer(item.Get(), SIGDN_FILESYSPATH, path);
}

// "MAJOR.MINOR.BUILD" as one number, as the library table's versions; every version for a text
// that is none.
unsigned VersionNumberOf(const std::string& text) {
    VersionAnswer version;
    return ReadVersionAnswer(text, &version) ? emu::VersionNumber(version.major, version.minor) : ~0u;
}

// `path` lies directly in `directory` (letters A to Z folded, as a first guess of the file system's).
bool DirectlyIn(const std::u16string& path, const std::u16string& directory) {
    // The size test comes first, as it makes the index after it valid and asks for at least one
    // character of name. The backslash at that index refuses a neighbour such as Libraries2 for
    // the directory Libraries.
    return !directory.empty() && path.size() > directory.size() + 1 && path[directory.size()] == u'\\' &&
           AsciiCase(path.substr(0, directory.size()), false) == AsciiCase(directory, false) &&
           path.find(u'\\', directory.size() + 1) == std::u16string::npos;
}

class Recorder {
public:
    Recorder(Recording* recording, std::vector<LibraryFile>* files) : out_(*recording), files_(files) {}

    void Run() {
        const Versions versions = SystemVersions();
        out_.Add(keys::SYSTEM, versions.real);
        out_.Add(keys::REPORTED_VERSION, versions.unmanifested);
        out_.Add(keys::LANGUAGE, UiLanguage());
        const HRESULT created = CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IKnownFolderManager, manager_.OutVoid());
        out_.Add(keys::MANAGER, Hr(created));
        std::u16string ignored;
        out_.Add(keys::USER_PROFILE, KnownFolderPath(FOLDERID_Profile, &ignored));
        out_.Add(keys::LIBRARIES_DIRECTORY, KnownFolderPath(FOLDERID_Libraries, &directory_));
        KnownFolder(FOLDERID_Desktop, &desktop_);
        KnownFolder(FOLDERID_PublicDesktop, &public_desktop_);
        Libraries();
        Desktop();
        // The library known folders that `check` asks the plug-in for, those this system's version
        // defines (a later system's are unknown here, whatever else a shell answers for them).
        for (const emu::LibraryKnownFolder& library : emu::kLibraryKnownFolders)
            if (library.since <= VersionNumberOf(versions.real)) LibraryList(*library.id);
        for (const GUID& id : named_) LibraryList(id);
        FileSystemKnownFolders();
    }

private:
    // GUID has no order of its own, which std::set needs. Its 16 bytes have no padding, so
    // comparing memory tells two GUIDs apart exactly and gives the same order on each run.
    struct Less {
        bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }
    };

    // Each known folder's path once, for the replay to put it there.
    void KnownFolder(const GUID& id, std::u16string* path) {
        // Takes the path when the caller passes null. If the key is already recorded, nothing is
        // written to *path, so whoever needs a path has to ask before anyone else does: the
        // Desktop and the public libraries come before the GUIDs in located_.
        std::u16string own;
        const std::string key = GuidKey(keys::KNOWN_FOLDER, id);
        if (out_.Find(key) == nullptr) out_.Add(key, KnownFolderPath(id, path != nullptr ? path : &own));
    }

    // The path of every known folder the manager defines that has one, whatever a table of the
    // emulation's knows: the replay puts each there, so that every knownfolder: location of the
    // machine's library files (read from their copies) lies where it lay. In the order of the GUIDs'
    // texts.
    void FileSystemKnownFolders() {
        if (!manager_) return;
        Owned<KNOWNFOLDERID, FreeTaskMemory> ids;
        UINT count = 0;
        if (FAILED(manager_->GetFolderIds(ids.Out(), &count)) || !ids) return;
        std::map<std::string, GUID> sorted;
        for (UINT i = 0; i < count; ++i) sorted.emplace(GuidText(ids.Get()[i]), ids.Get()[i]);
        ids.Reset();
        for (const auto& entry : sorted) {
            std::u16string path;
            const std::string answer = KnownFolderPath(entry.second, &path);
            const std::string key = GuidKey(keys::KNOWN_FOLDER, entry.second);
            // A drive's or a share's path; a virtual folder's parsing name (Wine gives some) is none.
            const bool file_system =
                (path.size() > 2 && path[1] == u':' && path[2] == u'\\') || path.compare(0, 2, u"\\\\") == 0;
            if (file_system && out_.Find(key) == nullptr) out_.Add(key, answer);
        }
    }

    // SHGetKnownFolderIDList of a library's GUID, as the resolver asks it.
    void LibraryList(const GUID& id) {
        const std::string key = GuidKey(keys::LIBRARY_LIST, id);
        if (out_.Find(key) != nullptr) return;
        IdList list;
        const HRESULT hr = SHGetKnownFolderIDList(id, 0, nullptr, list.Out());
        // Stays empty if the list cannot be turned into an item; the answer is then the code of
        // the list call with no name after it.
        Com<IShellItem> item;
        if (SUCCEEDED(hr) && list) SHCreateItemFromIDList(list.Get(), IID_IShellItem, item.OutVoid());
        out_.Add(key, ItemAnswer(hr, item.Get()));
    }

    void Libraries() {
        IdList libraries;
        const HRESULT hr = SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries.Out());
        out_.Add(keys::LIBRARIES, Hr(hr));
        // The item the enumerator names its libraries in.
        const HRESULT known = SHGetKnownFolderItem(FOLDERID_UsersLibraries, KF_FLAG_DEFAULT, nullptr, IID_IShellItem,
                                                   libraries_item_.OutVoid());
        out_.Add(std::string(keys::LIBRARIES) + keys::KNOWN_ITEM, ItemAnswer(known, libraries_item_.Get()));
        // Without the list there is no "children" answer at all, which differs from a count of 0.
        // The known item above is asked before this return, and has to come before the walk, where
        // Relative starts from it.
        if (FAILED(hr) || !libraries) return;
        // Where the files of all users' libraries lie, which are children too.
        KnownFolder(FOLDERID_PublicLibraries, &public_libraries_);
        Com<IShellItem> item;
        const HRESULT made = SHCreateItemFromIDList(libraries.Get(), IID_IShellItem, item.OutVoid());
        const std::string subject = keys::LIBRARIES;
        out_.Add(subject + keys::ITEM, Hr(made));
        if (SUCCEEDED(made) && item) {
            out_.Add(subject + keys::PARSING, NameAnswer(item.Get(), SIGDN_PARENTRELATIVEPARSING));
            out_.Add(subject + keys::DISPLAY, NameAnswer(item.Get(), SIGDN_NORMALDISPLAY));
            out_.Add(subject + keys::ABSOLUTE_PARSING, NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING));
            out_.Add(subject + keys::ABSOLUTE_EDITING, NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEEDITING));
            // Takes an item if the shell gives one after all; the answer keeps the result code
            // alone.
            Com<IShellItem> none;
            out_.Add(std::string(keys::NO_LIBRARY) + " " + QuotedText(NO_LIBRARY_NAME),
                     Hr(SHCreateItemFromRelativeName(item.Get(), reinterpret_cast<const WCHAR*>(NO_LIBRARY_NAME), nullptr,
                                                     IID_IShellItem, none.OutVoid())));
        }
        // Raised before each visit, so the first child is 1 and the final value is the count. It
        // is also 0 when the folder could not be bound or listed; the bind and enumerate answers
        // tell these cases apart.
        int position = 0;
        Walk(subject, libraries.Get(), [&](const ITEMIDLIST* child) { Child(++position, child); });
        out_.Add(keys::CHILDREN, std::to_string(position));
    }

    // A folder's items, one Next a call, each as an absolute IDList.
    template <typename Visit>
    void Walk(const std::string& subject, const ITEMIDLIST* parent, Visit visit) {
        Com<IShellFolder> folder;
        // With no folder given, the shell binds from the Desktop, so `parent` has to be an
        // absolute list.
        const HRESULT bound = SHBindToObject(nullptr, parent, nullptr, IID_IShellFolder, folder.OutVoid());
        out_.Add(subject + keys::BIND, Hr(bound));
        if (FAILED(bound) || !folder) return;
        Com<IEnumIDList> items;
        const HRESULT listed =
            folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, items.Out());
        out_.Add(subject + keys::ENUMERATE, Hr(listed));
        // EnumObjects may return S_FALSE, a success code, with no enumerator; so the pointer is
        // tested and not the result.
        if (!items) return;
        HRESULT next = S_OK;
        for (;;) {
            // Declared inside the loop so that each round starts with an empty list and frees its
            // own.
            IdList child;
            ULONG fetched = 0;
            next = items->Next(1, child.Out(), &fetched);
            if (next != S_OK || fetched != 1 || !child) break;
            // ILCombine gives null when memory runs out. The visitor is called all the same and
            // must expect it: Child records E_OUTOFMEMORY, the Desktop's visitor skips the item.
            IdList absolute;
            *absolute.Out() = ILCombine(parent, child.Get());
            visit(absolute.Get());
        }
        // A walk that reached its end leaves S_FALSE here, 0x00000001; a failure code shows that
        // it was cut short.
        out_.Add(subject + keys::LAST_NEXT, Hr(next));
    }

    // The library files on the Desktop, which `check` opens as libraries; those of the Desktop of all
    // users apart, as they lie apart (a name may be in both). The Desktop's other items are no part
    // of a recording.
    void Desktop() {
        IdList desktop;
        const HRESULT hr = SHGetKnownFolderIDList(FOLDERID_Desktop, 0, nullptr, desktop.Out());
        const std::string subject = keys::DESKTOP;
        out_.Add(subject, Hr(hr));
        if (FAILED(hr) || !desktop) return;
        int libraries = 0;
        Walk(subject, desktop.Get(), [&](const ITEMIDLIST* list) {
            Com<IShellItem> item;
            std::u16string name;
            if (list == nullptr || FAILED(SHCreateItemFromIDList(list, IID_IShellItem, item.OutVoid())) || !item)
                return;
            NameAnswer(item.Get(), SIGDN_PARENTRELATIVEPARSING, &name);
            if (!EndsWithLibraryExtension(name)) return;
            ++libraries;
            std::u16string path;
            NameAnswer(item.Get(), SIGDN_FILESYSPATH, &path);
            const bool shared = DirectlyIn(path, public_desktop_) && !DirectlyIn(path, desktop_);
            const std::string key = shared ? PublicDesktopKey(name) : DesktopKey(name);
            out_.Add(key + keys::DISPLAY, NameAnswer(item.Get(), SIGDN_NORMALDISPLAY));
            out_.Add(key + keys::ABSOLUTE_PARSING, NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING));
            Folders(key, item.Get());
            CopyFile(key, item.Get(), name, {shared ? public_desktop_ : desktop_},
                     shared ? PUBLIC_DESKTOP_FOLDER : DESKTOP_FOLDER);
        });
        out_.Add(subject + keys::LIBRARY_COUNT, std::to_string(libraries));
    }

    void Child(int position, const ITEMIDLIST* list) {
        Com<IShellItem> item;
        const HRESULT made = list == nullptr ? E_OUTOFMEMORY
                                             : SHCreateItemFromIDList(list, IID_IShellItem, item.OutVoid());
        std::u16string parsing;
        const std::string parsing_answer = SUCCEEDED(made) && item ? NameAnswer(item.Get(), SIGDN_PARENTRELATIVEPARSING, &parsing)
                                                                   : ItemValue(made);
        // Named by its parsing name where it has one, by its position otherwise.
        const std::string key = parsing.empty() ? ChildKeyAt(position) : ChildKey(parsing);
        out_.Add(key + keys::POSITION, std::to_string(position));
        out_.Add(key + keys::PARSING, parsing_answer);
        if (FAILED(made) || !item) return;
        out_.Add(key + keys::DISPLAY, NameAnswer(item.Get(), SIGDN_NORMALDISPLAY));
        out_.Add(key + keys::ABSOLUTE_PARSING, NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING));
        out_.Add(key + keys::ABSOLUTE_EDITING, NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEEDITING));
        out_.Add(key + keys::KNOWN_FOLDER_OF, KnownFolderOf(list));
        if (!parsing.empty()) {
            Relative(key + keys::RELATIVE_NAME, parsing);
            const std::u16string upper = AsciiCase(parsing, true);
            Relative(key + keys::RELATIVE_NAME_CASE, upper != parsing ? upper : AsciiCase(parsing, false));
        }
        Folders(key, item.Get());
        if (!parsing.empty()) CopyFile(key, item.Get(), parsing, {directory_, public_libraries_}, nullptr);
    }

    // The enumerator's way from a name to a library: a child of the Libraries folder's item.
    void Relative(const std::string& key, const std::u16string& name) {
        // Nothing is recorded without the Libraries item; its own answer already holds the reason.
        if (!libraries_item_) return;
        Com<IShellItem> found;
        const HRESULT hr = SHCreateItemFromRelativeName(libraries_item_.Get(), reinterpret_cast<const WCHAR*>(name.c_str()),
                                                        nullptr, IID_IShellItem, found.OutVoid());
        out_.Add(key, ItemAnswer(hr, found.Get()));
    }

    // Gives "find=HR none", or "find=HR id=HR" followed by the GUID if the folder tells it. That
    // GUID also goes into named_, which makes Run ask for its list later.
    std::string KnownFolderOf(const ITEMIDLIST* list) {
        if (!manager_) return NO_MANAGER;
        Com<IKnownFolder> known;
        const HRESULT found = manager_->FindFolderFromIDList(list, known.Out());
        if (FAILED(found) || !known) return "find=" + Hr(found) + " none";
        GUID id = {};
        const HRESULT named = known->GetId(&id);
        if (SUCCEEDED(named)) named_.insert(id);
        return "find=" + Hr(found) + " id=" + Hr(named) + (SUCCEEDED(named) ? " " + GuidText(id) : "");
    }

    // Serves the children of Libraries and the Desktop's files alike; the caller's key keeps their
    // answers apart.
    void Folders(const std::string& key, IShellItem* item) {
        Com<IShellLibrary> library;
        const HRESULT loaded = SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, library.OutVoid());
        out_.Add(key + keys::LOAD, Hr(loaded));
        if (FAILED(loaded) || !library) return;
        Com<IShellItemArray> folders;
        const HRESULT listed = library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.OutVoid());
        DWORD count = 0;
        // With no array to count, E_POINTER takes the place of a result, so the value keeps its
        // form and the return below is taken: "count=0x80004003 0".
        const HRESULT counted = SUCCEEDED(listed) && folders ? folders->GetCount(&count) : E_POINTER;
        out_.Add(key + keys::FOLDERS, FoldersValue(listed, counted, count));
        if (FAILED(counted)) return;
        for (DWORD i = 0; i < count; ++i) {
            Com<IShellItem> folder;
            const HRESULT got = folders->GetItemAt(i, folder.Out());
            std::string answer = ItemValue(got);
            if (SUCCEEDED(got) && folder) answer += " " + NameAnswer(folder.Get(), SIGDN_DESKTOPABSOLUTEEDITING);
            // Keys count from 1 and the array from 0: index 0 becomes "folder 1".
            out_.Add(NumberedKey(key, keys::FOLDER, static_cast<int>(i + 1)), answer);
        }
    }

    // A library's description file, read where the shell says it lies (its file-system path), or
    // else in the first of `directories` that holds one of its name; an empty file is copied as
    // such. A Desktop's file goes into `folder` (Desktop/, PublicDesktop/); a child of the Libraries
    // folder (null `folder`) into PublicLibraries/ when it is one of all users.
    void CopyFile(const std::string& key, IShellItem* item, const std::u16string& name,
                  std::initializer_list<std::u16string> directories, const char16_t* folder) {
        LibraryFile file{u"", name, std::string()};
        std::u16string path;
        bool read = false;
        if (NameAnswer(item, SIGDN_FILESYSPATH, &path), !path.empty()) read = ReadWholeFile(path, &file.bytes);
        for (const std::u16string& directory : directories)
            if (!read && !directory.empty()) read = ReadWholeFile(path = directory + u"\\" + name, &file.bytes);
        out_.Add(key + keys::FILE_COPY, read ? CopiedValue(file.bytes.size()) : NO_FILE);
        if (!read) return;
        file.folder = folder != nullptr                     ? folder
                      : DirectlyIn(path, public_libraries_) ? PUBLIC_LIBRARIES_FOLDER
                                                            : u"";
        if (files_ != nullptr) files_->push_back(std::move(file));
    }

    Recording& out_;
    std::vector<LibraryFile>* files_;  // null: no copies kept
    Com<IKnownFolderManager> manager_;
    Com<IShellItem> libraries_item_;  // SHGetKnownFolderItem's Libraries folder
    std::u16string directory_;         // the Libraries known folder's path
    std::u16string desktop_;
    std::u16string public_desktop_;
    std::u16string public_libraries_;
    std::set<GUID, Less> named_;  // the known folders the manager names for children
};

}  // namespace

// COM must already be initialised on the calling thread, as it is not done here; otherwise
// creating the manager fails, which is recorded as its answer. The Recorder is a temporary, so the
// interfaces it holds are released before the recording is returned. Pass null to get the answers
// without the copied files.
Recording RecordShell(std::vector<LibraryFile>* files) {
    Recording recording;
    Recorder(&recording, files).Run();
    return recording;
}

}  // namespace libfolders
