// Display names of each kind of node, relative names, and known folders found from IDLists.
#include "shell_fixture.h"

namespace {

// Checks how shell nodes are named and found by name: the display name for each SIGDN, the match
// of a relative name against a folder's children, and the way from an IDList back to its known
// folder. NameOf gives the text <failed> when a name cannot be had, so failures stand in the same
// tables as names. Tests with libraries of their own install the profile first and make their
// items afterwards. In the tables each row is checked on its own, so one wrong row does not hide
// the next.
class NamesTest : public ShellTest {};

// One row holds a SIGDN and the answers of four nodes that differ in kind: a library, the virtual
// folder above it, a file-system folder and the root.
struct NameCase {
    SIGDN kind;
    const char16_t* library;    // of Documents.library-ms
    const char16_t* libraries;  // of the Libraries folder
    const char16_t* folder;     // of FOLDERID_PublicMusic
    const char16_t* desktop;    // of the root, which has no parent
};

TEST_F(NamesTest, EachKindOfNodeAnswersEachSigdn) {
    // The Libraries folder has no path, so its class id stands in as the parsing name. It hangs
    // directly below the root, which makes its parent-relative and absolute parsing names the
    // same, and the library's absolute name begins with it.
    const char16_t* const kLibrariesPath = u"::{031E4825-7B94-4DC3-B131-E946B44C8DD5}";
    const char16_t* const kDesktopPath = u"C:\\Users\\User\\Desktop";
    const NameCase cases[] = {
        {SIGDN_NORMALDISPLAY, u"Documents", u"Libraries", u"Music", u"Desktop"},
        {SIGDN_PARENTRELATIVEPARSING, u"Documents.library-ms", kLibrariesPath, u"Music", u"Desktop"},
        {SIGDN_DESKTOPABSOLUTEPARSING, u"::{031E4825-7B94-4DC3-B131-E946B44C8DD5}\\Documents.library-ms",
         kLibrariesPath, u"C:\\Users\\Public\\Music", kDesktopPath},
        {SIGDN_PARENTRELATIVEEDITING, u"Documents", u"Libraries", u"Music", u"Desktop"},
        {SIGDN_DESKTOPABSOLUTEEDITING, u"Libraries\\Documents", u"Libraries", u"C:\\Users\\Public\\Music",
         kDesktopPath},
        // A library is no file-system item: it has no path, though its description file has one.
        {SIGDN_FILESYSPATH, u"<failed>", u"<failed>", u"C:\\Users\\Public\\Music", kDesktopPath},
        {SIGDN_PARENTRELATIVEFORADDRESSBAR, u"Documents", u"Libraries", u"Music", u"Desktop"},
        {SIGDN_PARENTRELATIVE, u"Documents", u"Libraries", u"Music", u"Desktop"},
        {SIGDN_URL, u"<failed>", u"<failed>", u"<failed>", u"<failed>"},
        {SIGDN_PARENTRELATIVEFORUI, u"<failed>", u"<failed>", u"<failed>", u"<failed>"},  // after Windows 7
    };
    Ref<IShellItem> library = Library(u"Documents.library-ms");
    Ref<IShellItem> libraries = KnownItem(FOLDERID_UsersLibraries);
    Ref<IShellItem> folder = KnownItem(FOLDERID_PublicMusic);
    Ref<IShellItem> desktop = KnownItem(FOLDERID_Desktop);
    for (const NameCase& c : cases) {
        // Labels a failure with the number of the SIGDN, as the four checks below look alike for
        // every row.
        SCOPED_TRACE(static_cast<unsigned long>(c.kind));
        EXPECT_EQ(NameOf(library.get(), c.kind), c.library);
        EXPECT_EQ(NameOf(libraries.get(), c.kind), c.libraries);
        EXPECT_EQ(NameOf(folder.get(), c.kind), c.folder);
        EXPECT_EQ(NameOf(desktop.get(), c.kind), c.desktop);
    }
    // Names are task memory that the receiver frees; zero here means that none of those asked for
    // above is still allocated.
    EXPECT_EQ(emu::TaskMemory().names, 0u);
}

TEST_F(NamesTest, FailedNameLeavesTheOutputNull) {
    Ref<IShellItem> libraries = KnownItem(FOLDERID_UsersLibraries);
    // A dummy that the failing call has to overwrite with null.
    LPWSTR name = reinterpret_cast<LPWSTR>(1);
    // Called directly and not through NameOf, which would hide the exact error code behind its
    // <failed> text.
    EXPECT_EQ(libraries->GetDisplayName(SIGDN_FILESYSPATH, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
}

TEST_F(NamesTest, FolderWithoutPathHasNoFileSystemPath) {
    emu::Profile profile;
    // The library's single folder is storage without a path, as a phone is, so item 0 below must
    // be it.
    profile.libraries.push_back(emu::Library{u"Phones.library-ms", {{u"Phone", emu::FolderKind::Storage}}});
    emu::UseProfile(profile);
    Ref<IShellItem> phones = Library(u"Phones.library-ms");
    Ref<IShellLibrary> library;
    ASSERT_EQ(SHLoadLibraryFromItem(phones.get(), STGM_READ, IID_IShellLibrary, library.out()), S_OK);
    Ref<IShellItemArray> folders;
    // LFF_FORCEFILESYSTEM would leave the phone out, and there would be no item to ask.
    ASSERT_EQ(library->GetFolders(LFF_STORAGEITEMS, IID_IShellItemArray, folders.out()), S_OK);
    Ref<IShellItem> phone;
    ASSERT_EQ(folders->GetItemAt(0, phone.put()), S_OK);
    // The display name succeeds on the same item, so the failure that follows is about the path
    // alone.
    EXPECT_EQ(NameOf(phone.get(), SIGDN_NORMALDISPLAY), u"Phone");
    EXPECT_EQ(NameOf(phone.get(), SIGDN_FILESYSPATH), u"<failed>");
}

TEST_F(NamesTest, ChildWhoseNamesFail) {
    emu::Profile profile;
    // The last true makes the names fail. The one before it keeps the item, so Library still finds
    // it and the failure comes from the names and not from a missing item.
    profile.libraries.push_back(emu::Library{u"Mute.library-ms", {}, true, true, true});
    emu::UseProfile(profile);
    Ref<IShellItem> mute = Library(u"Mute.library-ms");
    EXPECT_EQ(NameOf(mute.get(), SIGDN_PARENTRELATIVEPARSING), u"<failed>");
    EXPECT_EQ(NameOf(mute.get(), SIGDN_NORMALDISPLAY), u"<failed>");
}

TEST_F(NamesTest, RelativeNamesIgnoreLetterCaseUnitByUnit) {
    // Libraries whose names hold non-ASCII letters: their other-case forms differ in those letters
    // alone, so only folding beyond A-Z makes them match; a surrogate pair never folds.
    emu::Profile profile = emu::DefaultProfile();
    // These are added to the default libraries, because the first rows of the table look for
    // Music.library-ms.
    profile.libraries.push_back(emu::Library{u"M\u00FCsic.library-ms", {}});
    profile.libraries.push_back(emu::Library{u"\u03A3\u03BF\u03C6\u03AF\u03B1.library-ms", {}});  // Σοφία
    profile.libraries.push_back(emu::Library{u"\U00010400.library-ms", {}});   // Deseret capital long I
    profile.libraries.push_back(emu::Library{u"Stra\u00DFe.library-ms", {}});  // ß has no one-unit upper case
    emu::UseProfile(profile);
    Ref<IShellItem> libraries = KnownItem(FOLDERID_UsersLibraries);
    // Rows that find nothing have a null parsing_name, which is not read for them.
    struct Case {
        const char16_t* name;
        HRESULT expected;
        const char16_t* parsing_name;  // of the item found
    } cases[] = {
        {u"Music.library-ms", S_OK, u"Music.library-ms"},
        {u"mUSIC.LIBRARY-MS", S_OK, u"Music.library-ms"},
        {u"Music", HRESULT_FILE_NOT_FOUND, nullptr},
        {u"Music.library-ms ", HRESULT_FILE_NOT_FOUND, nullptr},
        {u"", E_INVALIDARG, nullptr},  // an empty name names no child (Wine answers so too)
        {u"M\u00FCsic.library-ms", S_OK, u"M\u00FCsic.library-ms"},
        {u"m\u00FCSIC.LIBRARY-MS", S_OK, u"M\u00FCsic.library-ms"},  // A-Z around it still fold
        {u"M\u00DCsic.library-ms", S_OK, u"M\u00FCsic.library-ms"},  // U+00DC and U+00FC are one letter
        {u"M\u00DCSIC.LIBRARY-MS", S_OK, u"M\u00FCsic.library-ms"},
        {u"\u03C3\u039F\u03A6\u038A\u0391.LIBRARY-MS", S_OK, u"\u03A3\u03BF\u03C6\u03AF\u03B1.library-ms"},
        {u"\U00010428.library-ms", HRESULT_FILE_NOT_FOUND, nullptr},  // the small letter of the pair
        {u"\U00010400.library-ms", S_OK, u"\U00010400.library-ms"},
        {u"STRASSE.library-ms", HRESULT_FILE_NOT_FOUND, nullptr},
        {u"STRA\u00DFE.library-ms", S_OK, u"Stra\u00DFe.library-ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        // A new Ref for each row, so an item found earlier cannot pass for this row's result.
        Ref<IShellItem> item;
        EXPECT_EQ(SHCreateItemFromRelativeName(libraries.get(), c.name, nullptr, IID_IShellItem, item.out()),
                  c.expected);
        if (c.expected == S_OK) {
            // Fatal, because the next check calls into the item.
            ASSERT_NE(item.get(), nullptr);
            // The item answers with the stored spelling, not the one asked for: mUSIC.LIBRARY-MS
            // gives back Music.library-ms.
            EXPECT_EQ(NameOf(item.get(), SIGDN_PARENTRELATIVEPARSING), c.parsing_name);
        } else {
            EXPECT_EQ(item.get(), nullptr);
        }
    }
}

TEST_F(NamesTest, KnownFolderManagerFindsTheFolderOfAnIdList) {
    Ref<IKnownFolderManager> manager;
    ASSERT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, manager.out()),
              S_OK);
    struct Case {
        const KNOWNFOLDERID* folder;
    } cases[] = {{&FOLDERID_UsersLibraries}, {&FOLDERID_PicturesLibrary}, {&FOLDERID_PublicVideos}, {&FOLDERID_Profile}};
    // A round trip: the id gives a list, the list gives the known folder, and that must report the
    // same id.
    for (const Case& c : cases) {
        PIDLIST_ABSOLUTE pidl = nullptr;
        ASSERT_EQ(SHGetKnownFolderIDList(*c.folder, 0, nullptr, &pidl), S_OK);
        // Owned before the next ASSERT, which may leave the function early.
        IdList owner(pidl);
        Ref<IKnownFolder> known;
        ASSERT_EQ(manager->FindFolderFromIDList(pidl, known.put()), S_OK);
        KNOWNFOLDERID id = {};
        EXPECT_EQ(known->GetId(&id), S_OK);
        EXPECT_TRUE(id == *c.folder);
    }
    // A library that no known folder names.
    emu::Profile profile;
    // This profile replaces the default one and holds Work alone, so the first child enumerated
    // below has to be it.
    profile.libraries.push_back(emu::Library{u"Work.library-ms", {}});
    emu::UseProfile(profile);
    PIDLIST_ABSOLUTE work_list = nullptr;
    PIDLIST_ABSOLUTE libraries_list = nullptr;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &libraries_list), S_OK);
    IdList libraries_owner(libraries_list);
    Ref<IShellFolder> folder;
    ASSERT_EQ(SHBindToObject(nullptr, libraries_list, nullptr, IID_IShellFolder, folder.out()), S_OK);
    Ref<IEnumIDList> children;
    ASSERT_EQ(folder->EnumObjects(nullptr, 0xE0, children.put()), S_OK);
    PITEMID_CHILD child = nullptr;
    ASSERT_EQ(children->Next(1, &child, nullptr), S_OK);
    IdList child_owner(child);
    // The enumerated child is relative to the Libraries folder; the manager needs the absolute
    // list.
    work_list = ILCombine(libraries_list, child);
    IdList work_owner(work_list);
    Ref<IKnownFolder> none;
    // Only an exact match counts. The parent, Libraries, is a known folder and must not be given
    // in place of the library below it.
    EXPECT_EQ(manager->FindFolderFromIDList(work_list, none.put()), E_FAIL);
    EXPECT_EQ(none.get(), nullptr);
}

}  // namespace
