// The emulated known folders held against what real Windows 7, 8.1, 10 and 11 machines define:
// every folder the emulation lists is one of the facts below, with that canonical name, default
// path, category and first version; each is there from that version on and unknown before it.
// The facts come from the systems' own folder descriptions (registry exports, a live known-folder
// manager's listing, shell: name lists) and, where no machine showed a value, the documented one.
#include "shell_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Zero sorts below each version constant, so the test since <= version holds for these rows
// without a special case.
constexpr unsigned kAlways = 0;  // since Vista: on every system the emulation models
// The major version is in the high byte and the minor in the low one, so plain integer comparison
// orders the systems: 8.1 is 6.3, or 0x0603, which is below 0x0A00 for 10.0. Windows 11 also
// reports 10.0 and therefore has no constant of its own.
constexpr unsigned k7 = 0x0601, k8 = 0x0602, k81 = 0x0603, k10 = 0x0A00;

struct Fact {
    // Points at the id constant, so comparisons must dereference it: the ids from the manager are
    // copies at other addresses.
    const KNOWNFOLDERID* id;
    const char16_t* name;  // canonical (shell:NAME)
    // How this is read depends on the row: a full path is compared with SIGDN_FILESYSPATH, while a
    // library's file name is both put into the profile and compared with the parsing name.
    const char16_t* path;  // for the user Anna on drive C; a library's file name; null: no path
    KF_CATEGORY category;
    unsigned since;
    bool library;
};

constexpr KF_CATEGORY kUser = KF_CATEGORY_PERUSER, kCommon = KF_CATEGORY_COMMON, kFixed = KF_CATEGORY_FIXED;

// The table is checked in both directions, so it has to be complete: a folder the emulation
// defines without a row here fails, and so does a row the emulation does not list from its version
// on. The order matters as well, because UseWindows fills Names.library-ms in this order and the
// test expects its folders back in the same one.
const Fact kFacts[] = {
    {&FOLDERID_Profile, u"Profile", u"C:\\Users\\Anna", kFixed, kAlways, false},
    {&FOLDERID_Desktop, u"Desktop", u"C:\\Users\\Anna\\Desktop", kUser, kAlways, false},
    {&FOLDERID_Documents, u"Personal", u"C:\\Users\\Anna\\Documents", kUser, kAlways, false},
    {&FOLDERID_Music, u"My Music", u"C:\\Users\\Anna\\Music", kUser, kAlways, false},
    {&FOLDERID_Pictures, u"My Pictures", u"C:\\Users\\Anna\\Pictures", kUser, kAlways, false},
    {&FOLDERID_Videos, u"My Video", u"C:\\Users\\Anna\\Videos", kUser, kAlways, false},
    {&FOLDERID_Downloads, u"Downloads", u"C:\\Users\\Anna\\Downloads", kUser, kAlways, false},
    {&FOLDERID_Contacts, u"Contacts", u"C:\\Users\\Anna\\Contacts", kUser, kAlways, false},
    {&FOLDERID_Favorites, u"Favorites", u"C:\\Users\\Anna\\Favorites", kUser, kAlways, false},
    {&FOLDERID_Links, u"Links", u"C:\\Users\\Anna\\Links", kUser, kAlways, false},
    {&FOLDERID_SavedGames, u"SavedGames", u"C:\\Users\\Anna\\Saved Games", kUser, kAlways, false},
    {&FOLDERID_SavedSearches, u"Searches", u"C:\\Users\\Anna\\Searches", kUser, kAlways, false},
    {&FOLDERID_Playlists, u"Playlists", u"C:\\Users\\Anna\\Music\\Playlists", kUser, kAlways, false},
    {&FOLDERID_RoamingAppData, u"AppData", u"C:\\Users\\Anna\\AppData\\Roaming", kUser, kAlways, false},
    {&FOLDERID_LocalAppData, u"Local AppData", u"C:\\Users\\Anna\\AppData\\Local", kUser, kAlways, false},
    {&FOLDERID_UserProfiles, u"UserProfiles", u"C:\\Users", kFixed, kAlways, false},
    {&FOLDERID_Public, u"Public", u"C:\\Users\\Public", kFixed, kAlways, false},
    {&FOLDERID_PublicDesktop, u"Common Desktop", u"C:\\Users\\Public\\Desktop", kCommon, kAlways, false},
    {&FOLDERID_PublicDocuments, u"Common Documents", u"C:\\Users\\Public\\Documents", kCommon, kAlways, false},
    {&FOLDERID_PublicDownloads, u"CommonDownloads", u"C:\\Users\\Public\\Downloads", kCommon, kAlways, false},
    {&FOLDERID_PublicMusic, u"CommonMusic", u"C:\\Users\\Public\\Music", kCommon, kAlways, false},
    {&FOLDERID_PublicPictures, u"CommonPictures", u"C:\\Users\\Public\\Pictures", kCommon, kAlways, false},
    {&FOLDERID_PublicVideos, u"CommonVideo", u"C:\\Users\\Public\\Videos", kCommon, kAlways, false},
    {&FOLDERID_Libraries, u"Libraries", u"C:\\Users\\Anna\\AppData\\Roaming\\Microsoft\\Windows\\Libraries", kUser,
     k7, false},
    {&FOLDERID_PublicLibraries, u"PublicLibraries", u"C:\\Users\\Public\\Libraries", kCommon, k7, false},
    {&FOLDERID_UsersLibraries, u"UsersLibrariesFolder", nullptr, KF_CATEGORY_VIRTUAL, k7, false},
    {&FOLDERID_DocumentsLibrary, u"DocumentsLibrary", u"Documents.library-ms", kUser, k7, true},
    {&FOLDERID_MusicLibrary, u"MusicLibrary", u"Music.library-ms", kUser, k7, true},
    {&FOLDERID_PicturesLibrary, u"PicturesLibrary", u"Pictures.library-ms", kUser, k7, true},
    {&FOLDERID_VideosLibrary, u"VideosLibrary", u"Videos.library-ms", kUser, k7, true},
    {&FOLDERID_RecordedTVLibrary, u"RecordedTVLibrary", u"RecordedTV.library-ms", kCommon, k7, true},
    {&FOLDERID_Screenshots, u"Screenshots", u"C:\\Users\\Anna\\Pictures\\Screenshots", kUser, k8, false},
    {&FOLDERID_CameraRoll, u"Camera Roll", u"C:\\Users\\Anna\\Pictures\\Camera Roll", kUser, k81, false},
    {&FOLDERID_OneDrive, u"OneDrive", u"C:\\Users\\Anna\\OneDrive", kUser, k81, false},
    {&FOLDERID_SkyDriveDocuments, u"OneDriveDocuments", u"C:\\Users\\Anna\\OneDrive\\Documents", kUser, k81, false},
    {&FOLDERID_SkyDrivePictures, u"OneDrivePictures", u"C:\\Users\\Anna\\OneDrive\\Pictures", kUser, k81, false},
    {&FOLDERID_SkyDriveCameraRoll, u"OneDriveCameraRoll", u"C:\\Users\\Anna\\OneDrive\\Pictures\\Camera Roll", kUser,
     k81, false},
    {&FOLDERID_SkyDriveMusic, u"OneDriveMusic", u"C:\\Users\\Anna\\OneDrive\\Music", kUser, k81, false},
    // Windows 10 (1507), not 8.1: the folder and both libraries.
    {&FOLDERID_SavedPictures, u"SavedPictures", u"C:\\Users\\Anna\\Pictures\\Saved Pictures", kUser, k10, false},
    {&FOLDERID_CameraRollLibrary, u"CameraRollLibrary", u"CameraRoll.library-ms", kUser, k10, true},
    {&FOLDERID_SavedPicturesLibrary, u"SavedPicturesLibrary", u"SavedPictures.library-ms", kUser, k10, true},
};

// A label for failure messages, cut after the second byte of Data4, so ids that differ only later
// print alike. The text is 29 characters and a terminator, which fits the 40-byte buffer.
std::string Text(const KNOWNFOLDERID& id) {
    char text[40];
    // The cast makes the argument match %lX even where Data1 is not declared as unsigned long.
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-...}", static_cast<unsigned long>(id.Data1), id.Data2,
                  id.Data3, id.Data4[0], id.Data4[1]);
    return text;
}

// Returns a pointer into kFacts, or null for an id without a row; the caller has to test it before
// use.
const Fact* FactOf(const KNOWNFOLDERID& id) {
    for (const Fact& fact : kFacts)
        if (*fact.id == id) return &fact;
    return nullptr;
}

// UseWindows installs a profile for one version, and the other helpers then ask the known folder
// manager about the system it describes. It must therefore run before them, and again for each
// version.
class KnownFolderFacts : public ShellTest {
protected:
    // Windows' version, with every library file a new account of it has.
    static void UseWindows(unsigned version) {
        emu::Profile profile = emu::DefaultProfile();
        // The user name has to be the one written into the paths of kFacts.
        profile.user = u"Anna";
        // Splits the constant again: 0x0603 becomes major 6 and minor 3.
        profile.system = emu::SystemVersion{version >> 8, version & 0xFF, 0};
        for (const Fact& fact : kFacts)
            if (fact.library && fact.since <= version) {
                emu::Library library;
                // For a library row the path is the bare file name. Recorded TV goes into the
                // public list below, in line with its common category; the others belong to the
                // user.
                library.file_name = fact.path;
                (*fact.id == FOLDERID_RecordedTVLibrary ? profile.public_libraries : profile.libraries).push_back(library);
            }
        // One library whose locations name each path folder by its canonical name.
        emu::Library names;
        names.file_name = u"Names.library-ms";
        // Versions are deliberately not filtered here. All 33 path folders are named on each
        // system, so on an older one the names of later folders are present and must turn out to
        // resolve to nothing.
        for (const Fact& fact : kFacts)
            if (!fact.library && fact.path != nullptr)
                names.folders.push_back({u"shell:" + std::u16string(fact.name), emu::FolderKind::FileSystem});
        profile.libraries.push_back(names);
        emu::UseProfile(profile);
    }

    static Ref<IKnownFolderManager> Manager() {
        Ref<IKnownFolderManager> manager;
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER, IID_IKnownFolderManager,
                                   manager.out()),
                  S_OK);
        return manager;
    }

    static std::vector<KNOWNFOLDERID> DefinedIds() {
        KNOWNFOLDERID* ids = nullptr;
        UINT count = 0;
        EXPECT_EQ(Manager()->GetFolderIds(&ids, &count), S_OK);
        // The ids are copied before the manager's array is freed; the caller of GetFolderIds owns
        // that array. If the call leaves null and 0, the range is empty and CoTaskMemFree accepts
        // the null.
        std::vector<KNOWNFOLDERID> found(ids, ids + count);
        CoTaskMemFree(ids);
        return found;
    }

    static HRESULT Category(REFKNOWNFOLDERID id, KF_CATEGORY* category) {
        Ref<IKnownFolder> folder;
        const HRESULT got = Manager()->GetFolder(id, folder.put());
        // When the folder is not found, its error is passed on and *category stays untouched.
        return SUCCEEDED(got) ? folder->GetCategory(category) : got;
    }
};

TEST_F(KnownFolderFacts, EveryFolderTheEmulationDefinesIsOneOfTheMachinesWithTheirFacts) {
    for (const unsigned version : {k7, k8, k81, k10}) {
        SCOPED_TRACE("Windows " + std::to_string(version >> 8) + "." + std::to_string(version & 0xFF));
        UseWindows(version);
        const std::vector<KNOWNFOLDERID> defined = DefinedIds();
        // Made anew for each version, since the number of folders that resolve grows: 25 on
        // Windows 7, 26 on 8, 32 on 8.1 and 33 on 10.
        std::vector<std::u16string> named;  // the paths that shell:NAME gives, in the facts' order
        for (const KNOWNFOLDERID& id : defined) {
            const Fact* fact = FactOf(id);
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(fact, nullptr) << Text(id) << " is defined, but no machine showed it";
            EXPECT_LE(fact->since, version) << Text(id) << " is defined before the version that brought it";
        }
        for (const Fact& fact : kFacts) {
            SCOPED_TRACE(Text(*fact.id) + " " + Narrow(fact.name));
            bool listed = false;
            for (const KNOWNFOLDERID& id : defined) listed = listed || id == *fact.id;
            EXPECT_EQ(listed, fact.since <= version);
            PIDLIST_ABSOLUTE list = nullptr;
            const HRESULT found = SHGetKnownFolderIDList(*fact.id, 0, nullptr, &list);
            // Freed before the result is examined, so the continue below cannot leak it. ILFree
            // accepts the null of a failed call.
            ILFree(list);
            if (fact.since > version) {
                EXPECT_EQ(found, E_INVALIDARG) << "a folder this system does not define";
                continue;
            }
            EXPECT_EQ(found, S_OK);
            // Zero is not one of the KF_CATEGORY values, so a call that succeeds without writing
            // the category fails the comparison.
            KF_CATEGORY category = static_cast<KF_CATEGORY>(0);
            EXPECT_EQ(Category(*fact.id, &category), S_OK);
            EXPECT_EQ(category, fact.category);
            // UsersLibrariesFolder is virtual and has no path to compare; its id and category have
            // been checked by now.
            if (fact.path == nullptr) continue;
            Ref<IShellItem> item = KnownItem(*fact.id);
            if (fact.library) {
                EXPECT_EQ(NameOf(item.get(), SIGDN_PARENTRELATIVEPARSING), fact.path);
            } else {
                EXPECT_EQ(NameOf(item.get(), SIGDN_FILESYSPATH), fact.path);
                // Collects the expected answer for Names.library-ms while walking the table, in
                // the order in which UseWindows added the locations.
                named.push_back(fact.path);
            }
        }
        // Starts as a failure, so a result that is never written cannot pass for S_OK or S_FALSE.
        HRESULT listed = E_FAIL;
        EXPECT_EQ(Folders(Library(u"Names.library-ms").get(), LFF_STORAGEITEMS, &listed), named)
            << "each folder by its canonical name";
        // S_FALSE reports that some locations were left out. On 8.1 that is a single one of the
        // 33, the saved pictures folder; on 10 each name resolves and the result is S_OK.
        EXPECT_EQ(listed, version < k10 ? S_FALSE : S_OK) << "the names of later systems' folders name nothing";
    }
}

}  // namespace
