/*
 * Questions the shell step by step and turns each result code into text, so that a failure becomes
 * an answer and does not stop the recording. Run fixes the order: the known folder manager and the
 * Libraries directory are fetched first, because Child later relies on both members. Libraries and
 * Desktop then send their items through the same Walk, and Folders and CopyFile serve both.
 * Answers go to out_ in the order asked, while file copies collect in files_.
 */
#include "recorder.h"

#include <cstdio>
#include <cstring>

#include "expectations.h"
#include "owned.h"
#include "platform.h"
#include "result_names.h"
#include "shell_view.h"
#include "text_utf8.h"

namespace libfolders {
namespace {

std::string Hr(HRESULT hr) { return HexCode(static_cast<int32_t>(hr)); }

// "name=HR" and, on success, the quoted name; the name itself in *name.
std::string NameAnswer(IShellItem* item, SIGDN kind, std::u16string* name = nullptr) {
    // The caller's *name is left as it was on a failure, so callers pass an empty string and can
    // take "still empty" as "no name". A success reads like: name=0x00000000 "Dokumente".
    TaskText text;
    const HRESULT hr = item->GetDisplayName(kind, text.Out());
    std::string answer = "name=" + Hr(hr);
    if (SUCCEEDED(hr) && text) {
        answer += " " + QuotedText(TextOf(text.Get()));
        if (name != nullptr) *name = TextOf(text.Get());
    }
    return answer;
}

// A known folder's file-system path: "item=HR name=HR "PATH"".
std::string KnownFolderPath(const GUID& id, std::u16string* path) {
    Com<IShellItem> item;
    const HRESULT hr = SHGetKnownFolderItem(id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.OutVoid());
    // *path stays untouched here. Callers start with an empty one, and CopyFile counts an empty
    // directory as nothing to read.
    if (FAILED(hr) || !item) return "item=" + Hr(hr);
    return "item=" + Hr(hr) + " " + NameAnswer(item.Get(), SIGDN_FILESYSPATH, path);
}

std::string VersionText() {
    OSVERSIONINFOW version;
    std::memset(&version, 0, sizeof version);
    // GetVersionExW fails unless the structure's size is filled in beforehand. Major 6, minor 1
    // and build 7601 come out as "6.1.7601".
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version)) return "unknown";
    return std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion) + "." +
           std::to_string(version.dwBuildNumber);
}

class Recorder {
public:
    Recorder(Recording* recording, std::vector<LibraryFile>* files) : out_(*recording), files_(files) {}

    void Run() {
        out_.Add(KEY_SYSTEM, VersionText());
        out_.Add(KEY_LANGUAGE, UiLanguage());
        // A failure is recorded and the run goes on; manager_ then stays null, and KnownFolder
        // answers "no manager" for the children.
        const HRESULT created = CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IKnownFolderManager, manager_.OutVoid());
        out_.Add(KEY_MANAGER, Hr(created));
        std::u16string ignored;
        out_.Add(KEY_USER_PROFILE, KnownFolderPath(FOLDERID_Profile, &ignored));
        // Must run before Libraries(): it fills directory_, from which the children's files are
        // copied.
        out_.Add("libraries-directory", KnownFolderPath(FOLDERID_Libraries, &directory_));
        Libraries();
        Desktop();
    }

private:
    void Libraries() {
        IdList libraries;
        const HRESULT hr = SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries.Out());
        out_.Add(KEY_LIBRARIES, Hr(hr));
        // Ends this part alone; Run still goes on to the Desktop.
        if (FAILED(hr) || !libraries) return;
        Com<IShellItem> item;
        const HRESULT made = SHCreateItemFromIDList(libraries.Get(), IID_IShellItem, item.OutVoid());
        out_.Add("libraries item", Hr(made));
        // The folder's own names need the item, but the children do not: they are walked from the
        // IDList even when no item could be made.
        if (SUCCEEDED(made) && item) {
            out_.Add("libraries parsing", NameAnswer(item.Get(), SIGDN_PARENTRELATIVEPARSING));
            out_.Add("libraries display", NameAnswer(item.Get(), SIGDN_NORMALDISPLAY));
            out_.Add("libraries absolute-parsing", NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING));
            out_.Add("libraries absolute-editing", NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEEDITING));
            Com<IShellItem> none;
            // Only the result code is kept, as the answer to a name that is no library; an item,
            // should one come back, is released unused.
            out_.Add("no-library " + QuotedText(NO_LIBRARY_NAME),
                     Hr(SHCreateItemFromRelativeName(item.Get(), reinterpret_cast<const WCHAR*>(NO_LIBRARY_NAME), nullptr,
                                                     IID_IShellItem, none.OutVoid())));
        }
        Children(libraries.Get());
    }

    void Children(const ITEMIDLIST* libraries) {
        int position = 0;
        // Counts from 1, as position is raised before the call. When Walk cannot bind or
        // enumerate, no child is visited and "children" is recorded as 0.
        Walk("libraries", libraries, [&](const ITEMIDLIST* child) { Child(++position, child); });
        out_.Add("children", std::to_string(position));
    }

    // A folder's items, one Next a call, each as an absolute IDList.
    template <typename Visit>
    void Walk(const std::string& key, const ITEMIDLIST* parent, Visit visit) {
        Com<IShellFolder> folder;
        const HRESULT bound = SHBindToObject(nullptr, parent, nullptr, IID_IShellFolder, folder.OutVoid());
        out_.Add(key + " bind", Hr(bound));
        if (FAILED(bound) || !folder) return;
        Com<IEnumIDList> items;
        const HRESULT listed =
            folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, items.Out());
        out_.Add(key + " enumerate", Hr(listed));
        // Tests the pointer and not the code, because EnumObjects may return S_FALSE, a success
        // code, with no enumerator.
        if (!items) return;
        HRESULT next = S_OK;
        for (;;) {
            // Declared inside the loop so that each round starts with an empty list and frees the
            // one before.
            IdList child;
            ULONG fetched = 0;
            next = items->Next(1, child.Out(), &fetched);
            // Stops at the normal end and at an error alike; `next` keeps the code for the
            // "last-next" answer, which tells them apart. With two items, Next gives S_OK twice
            // and then S_FALSE, recorded as 0x00000001.
            if (next != S_OK || fetched != 1 || !child) break;
            // ILCombine returns null when memory runs out. The visitor is called all the same and
            // has to cope: Child records E_OUTOFMEMORY, and the Desktop's visitor skips the item.
            IdList absolute;
            *absolute.Out() = ILCombine(parent, child.Get());
            visit(absolute.Get());
        }
        out_.Add(key + " last-next", Hr(next));
    }

    // The library files on the Desktop, which `check` opens as libraries too; the Desktop's other
    // items are no part of a recording.
    void Desktop() {
        IdList desktop;
        const HRESULT hr = SHGetKnownFolderIDList(FOLDERID_Desktop, 0, nullptr, desktop.Out());
        out_.Add("desktop", Hr(hr));
        if (FAILED(hr) || !desktop) return;
        // Its path only finds the files: it names the user, and the profile folder says that already.
        std::u16string path;
        KnownFolderPath(FOLDERID_Desktop, &path);
        int libraries = 0;
        Walk("desktop", desktop.Get(), [&](const ITEMIDLIST* list) {
            Com<IShellItem> item;
            std::u16string name;
            if (list == nullptr || FAILED(SHCreateItemFromIDList(list, IID_IShellItem, item.OutVoid())) || !item)
                return;
            NameAnswer(item.Get(), SIGDN_PARENTRELATIVEPARSING, &name);
            if (!EndsWithLibraryExtension(name)) return;
            // Counted after the extension test, so "desktop libraries" is the number of library
            // files and not of all items walked.
            ++libraries;
            const std::string key = "desktop " + QuotedText(name);
            out_.Add(key + " display", NameAnswer(item.Get(), SIGDN_NORMALDISPLAY));
            out_.Add(key + " absolute-parsing", NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING));
            Folders(key, item.Get());
            CopyFile(key, path, u"Desktop", name);
        });
        out_.Add("desktop libraries", std::to_string(libraries));
    }

    void Child(int position, const ITEMIDLIST* list) {
        Com<IShellItem> item;
        const HRESULT made = list == nullptr ? E_OUTOFMEMORY
                                             : SHCreateItemFromIDList(list, IID_IShellItem, item.OutVoid());
        std::u16string parsing;
        const std::string parsing_answer = SUCCEEDED(made) && item ? NameAnswer(item.Get(), SIGDN_PARENTRELATIVEPARSING, &parsing)
                                                                   : "item=" + Hr(made);
        // Named by its parsing name where it has one, by its position otherwise.
        const std::string key = "child " + (parsing.empty() ? "#" + std::to_string(position) : QuotedText(parsing));
        out_.Add(key + " position", std::to_string(position));
        out_.Add(key + " parsing", parsing_answer);
        // A child without an item has its position and parsing answers by now, so it still shows
        // in the recording; the remaining questions all need the item.
        if (FAILED(made) || !item) return;
        out_.Add(key + " display", NameAnswer(item.Get(), SIGDN_NORMALDISPLAY));
        out_.Add(key + " absolute-parsing", NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING));
        out_.Add(key + " absolute-editing", NameAnswer(item.Get(), SIGDN_DESKTOPABSOLUTEEDITING));
        out_.Add(key + " known-folder", KnownFolder(list));
        Folders(key, item.Get());
        // Without a parsing name there is no file name to look for. The empty folder marks the
        // copy as one of the Libraries folder's own.
        if (!parsing.empty()) CopyFile(key, directory_, u"", parsing);
    }

    std::string KnownFolder(const ITEMIDLIST* list) {
        if (!manager_) return "no manager";
        Com<IKnownFolder> known;
        const HRESULT found = manager_->FindFolderFromIDList(list, known.Out());
        // A child that is no known folder ends here too: its answer keeps the code and adds
        // "none".
        if (FAILED(found) || !known) return "find=" + Hr(found) + " none";
        GUID id = {};
        const HRESULT named = known->GetId(&id);
        return "find=" + Hr(found) + " id=" + Hr(named) + (SUCCEEDED(named) ? " " + GuidText(id) : "");
    }

    void Folders(const std::string& key, IShellItem* item) {
        Com<IShellLibrary> library;
        const HRESULT loaded = SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, library.OutVoid());
        out_.Add(key + " load", Hr(loaded));
        if (FAILED(loaded) || !library) return;
        Com<IShellItemArray> folders;
        const HRESULT listed = library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.OutVoid());
        DWORD count = 0;
        // E_POINTER stands in when GetFolders gave no array. The line then ends in
        // "count=0x80004003 0", and the loop below is not reached.
        const HRESULT counted = SUCCEEDED(listed) && folders ? folders->GetCount(&count) : E_POINTER;
        out_.Add(key + " folders", "get=" + Hr(listed) + " count=" + Hr(counted) + " " + std::to_string(count));
        if (FAILED(counted)) return;
        for (DWORD i = 0; i < count; ++i) {
            Com<IShellItem> folder;
            const HRESULT got = folders->GetItemAt(i, folder.Out());
            std::string answer = "item=" + Hr(got);
            if (SUCCEEDED(got) && folder) answer += " " + NameAnswer(folder.Get(), SIGDN_DESKTOPABSOLUTEEDITING);
            // Folders are numbered from 1 in the keys, so index 0 becomes "folder 1". One that
            // cannot be fetched keeps its number, and the loop goes on.
            out_.Add(key + " folder " + std::to_string(i + 1), answer);
        }
    }

    // The description file beside the others in the Libraries known folder, copied as it is.
    // A description file copied as it is, into `folder` of the recording; without a list to keep
    // the copies in, it is not read.
    void CopyFile(const std::string& key, const std::u16string& directory, const std::u16string& folder,
                  const std::u16string& name) {
        if (files_ == nullptr) return;
        LibraryFile file{folder, name, std::string()};
        // The empty directory is ruled out first: joined with the name it would give "\NAME", a
        // path at the root of the current drive.
        const bool read = !directory.empty() && ReadWholeFile(directory + u"\\" + name, &file.bytes);
        out_.Add(key + KEY_FILE_SUFFIX, read ? FILE_COPIED + std::to_string(file.bytes.size()) + " bytes" : "none");
        // Comes after the answer, since the move takes the bytes whose size that line reports. A
        // file of 1200 bytes is recorded as "copied 1200 bytes".
        if (read) files_->push_back(std::move(file));
    }

    // Held by reference, so the recording has to outlive the Recorder.
    Recording& out_;
    std::vector<LibraryFile>* files_;  // null: no copies
    Com<IKnownFolderManager> manager_;
    std::u16string directory_;  // the Libraries known folder's path
};

}  // namespace

Recording RecordShell(std::vector<LibraryFile>* files) {
    Recording recording;
    // The Recorder is a temporary that is gone at the end of this statement, so its COM pointers
    // are released before the recording is returned and while the caller's COM scope is still
    // open.
    Recorder(&recording, files).Run();
    return recording;
}

}  // namespace libfolders
