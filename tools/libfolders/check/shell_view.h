// The tool's own reading of the shell: the Libraries folder and its children, each with the names,
// the folders and the known folder the shell gives for it. It uses none of the plug-in's code, so
// that `check` can hold the plug-in's answers against the shell's.
#pragma once

#include <string>
#include <vector>

#include "owned.h"

namespace libfolders {

// COM initialised on the calling thread for as long as it lives.
class ComScope {
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialized_;
};

// What the shell says of one item.
struct ItemFacts {
    bool exists = false;      // an item could be made
    bool is_library = false;  // it opens as a library for reading
    HRESULT load_result = S_OK;  // SHLoadLibraryFromItem's, where it was asked
    // A library's folders: the editing names of GetFolders(LFF_STORAGEITEMS), in the shell's order;
    // a folder whose name the shell refuses is an empty text, one it cannot hand out is left out.
    std::vector<std::u16string> folders;
    bool every_location = true;  // GetFolders said it returned every folder (S_OK, not S_FALSE)
    // The editing names of what GetFolders(LFF_ALLITEMS) gives beyond the storage folders: folders
    // that are no storage item (Computer, Network), which a library may hold and the plug-in never lists.
    std::vector<std::u16string> other_items;
    bool names_known = false;  // both names below were given
    std::u16string parsing;    // relative to its parent (SIGDN_PARENTRELATIVEPARSING)
    std::u16string display;    // SIGDN_NORMALDISPLAY
};

// One child of the Libraries folder.
struct ShellChild {
    IdList id_list;  // absolute
    ItemFacts facts;
    bool has_known_folder = false;  // the known-folder manager names one for the IDList
    GUID known_folder = {};
};

struct ShellView {
    // Libraries are there to be had: Windows 7 or later, with a known-folder manager.
    bool supported = false;
    bool manager_failed = false;  // the version passes, but the manager cannot be created
    bool has_libraries_folder = false;
    IdList libraries;  // the Libraries folder's absolute IDList
    std::u16string libraries_display;
    std::vector<ShellChild> children;  // in the order the folder enumerates them
    // Library files outside the Libraries folder: the Desktop's children named *.library-ms that open
    // as libraries, in the order the Desktop enumerates them.
    std::vector<ShellChild> desktop_libraries;

    // Every library's folders, library after library in the order above.
    std::vector<std::u16string> AllFolders() const;
};

// Reads the shell as it is now; COM must be initialised on the thread.
void ReadShell(ShellView* view);

ItemFacts FactsOfItem(IShellItem* item);
ItemFacts FactsOfIdList(const ITEMIDLIST* id_list);
// The known folder's item (SHGetKnownFolderItem) and its IDList (SHGetKnownFolderIDList).
ItemFacts FactsOfKnownFolder(const GUID& id);
IdList KnownFolderIdList(const GUID& id);

// The name ends in .library-ms, in any letter case.
bool EndsWithLibraryExtension(const std::u16string& name);

// The shell's name of an item for a reader: its desktop-absolute parsing name, or empty.
std::u16string AbsoluteName(const ITEMIDLIST* id_list);

}  // namespace libfolders
