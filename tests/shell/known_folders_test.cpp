// The known-folder manager cache and turning names and GUIDs into items.
#include <gtest/gtest.h>

#include <string>

#include "shell/holders.h"
#include "shell/known_folders.h"
#include "shell/library_lookup.h"
#include "support/shell_scenario.h"

namespace {

using plugin::ComPtr;
using plugin::KnownFolderCache;

// Tests how KnownFolderCache gets the known-folder manager, hands out references to it and
// recognises the Libraries folder, and how names and GUID texts become shell items, with failures
// scripted into the emulated shell. The cache has explicit Construct and Destroy steps, which the
// fixture runs inside the base's set-up and tear-down. A test that destroys the cache itself must
// therefore construct it again before it ends.
class KnownFolders : public testing_support::ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        cache.Construct();
    }
    // Reverse order of SetUp: the cache gives up its manager reference and its COM initialisation
    // while the base scenario is still in place.
    void TearDown() override {
        cache.Destroy();
        ShellScenario::TearDown();
    }

    // Reads the count from the emulator's list of live objects, so 0 means that no manager is
    // alive.
    static ULONG ManagerReferences() {
        for (const emu::LiveObject& object : emu::LiveObjects())
            if (std::string(object.kind) == "KnownFolderManager") return object.references;
        return 0;
    }

    // A missing item and a name that cannot be read both give "(none)", so a table can expect
    // either as plain text. The name is copied into the result before its holder goes out of
    // scope.
    static std::u16string NameOf(IShellItem* item, SIGDN kind) {
        plugin::TaskString name;
        if (item == nullptr || FAILED(item->GetDisplayName(kind, name.Out()))) return u"(none)";
        return name.Get();
    }

    KnownFolderCache cache;
};

TEST_F(KnownFolders, TheVersionGate) {
    // The loop resets the emulator and constructs the cache anew for each version, so the one from
    // SetUp has to go first.
    cache.Destroy();
    struct Case {
        DWORD major, minor;
        bool fail_query;
        bool passes;
    };
    // The lowest version that passes is 6.1. 7.0 and 10.0 pass although their minor number is
    // below 1, so the minor number may count only when the major is 6. The last row is a version
    // that would pass, but the query for it fails.
    for (Case c : {Case{5, 1, false, false}, Case{6, 0, false, false}, Case{6, 1, false, true},
                   Case{6, 2, false, true}, Case{6, 3, false, true}, Case{10, 0, false, true},
                   Case{7, 0, false, true}, Case{6, 1, true, false}}) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + (c.fail_query ? " failing" : ""));
        // Must come before the version and the failure are set; it also starts the call counts
        // afresh, which the exact counts below rely on.
        emu::Reset();
        emu::SetVersion(c.major, c.minor);
        if (c.fail_query) {
            ASSERT_TRUE(emu::FailCall(emu::Api::GetVersionExW, 1, E_FAIL));
        }
        cache.Construct();
        ComPtr<IKnownFolderManager> manager = cache.GetManager();
        EXPECT_EQ(static_cast<bool>(manager), c.passes);
        // A version that is refused must not even lead to an attempt at creating the manager.
        EXPECT_EQ(emu::CallCount(emu::Api::CreateKnownFolderManager), c.passes ? 1u : 0u);
        // Asked once: every later call answers from the cache.
        ComPtr<IKnownFolderManager> again = cache.GetManager();
        EXPECT_EQ(emu::CallCount(emu::Api::GetVersionExW), 1u);
        // Both references are released before Destroy, so that no manager outlives the cache's COM
        // initialisation.
        manager.Reset();
        again.Reset();
        cache.Destroy();
    }
    // Being refused by version is silent, unlike a failed creation, which the next test expects to
    // be traced.
    EXPECT_EQ(host.Traces().Count(), 0u);
    cache.Construct();
}

TEST_F(KnownFolders, OneAttemptAndOneMessageAfterAFailure) {
    // This still takes effect after SetUp has constructed the cache, because the manager is
    // created at the first GetManager and not in Construct.
    emu::FailKnownFolderManagerCreation(REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(cache.GetManager());
    EXPECT_FALSE(cache.GetManager());
    EXPECT_TRUE(cache.manager_tried);
    EXPECT_EQ(emu::CallCount(emu::Api::CreateKnownFolderManager), 1u);
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    // 80040154 is REGDB_E_CLASSNOTREG in hexadecimal, so the message carries the code of the
    // failed creation.
    EXPECT_EQ(traces[0].format, std::string(testing_support::MSG_MANAGER_FAILED_PREFIX) + "80040154");
}

TEST_F(KnownFolders, EachManagerHandedOutCarriesItsOwnReference) {
    ComPtr<IKnownFolderManager> handed[3];
    for (ComPtr<IKnownFolderManager>& manager : handed) manager = cache.GetManager();
    // Three references handed out and the one the cache holds make four.
    EXPECT_EQ(ManagerReferences(), 4u);
    for (ComPtr<IKnownFolderManager>& manager : handed) manager.Reset();
    EXPECT_EQ(ManagerReferences(), 1u) << "the cache keeps its own";
    cache.Destroy();
    EXPECT_EQ(ManagerReferences(), 0u);
    EXPECT_EQ(emu::LiveObjectCount(), 0u);
    cache.Construct();
}

TEST_F(KnownFolders, COMIsBalancedWhateverTheApartment) {
    EXPECT_TRUE(cache.com_initialized);
    EXPECT_EQ(emu::ComInitDepth(), 1);
    // A second initialisation on the same thread returns S_FALSE but still needs its own
    // CoUninitialize. The depth therefore goes from 1 to 2 and back to 1 when the nested cache is
    // destroyed.
    KnownFolderCache nested;
    nested.Construct();
    EXPECT_TRUE(nested.com_initialized) << "S_FALSE counts too";
    EXPECT_EQ(emu::ComInitDepth(), 2);
    nested.Destroy();
    EXPECT_EQ(emu::ComInitDepth(), 1);
}

TEST_F(KnownFolders, TheLibrariesFolderTest) {
    plugin::AbsoluteIdList libraries, documents, library, other;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries.Out()), S_OK);
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_Documents, 0, nullptr, documents.Out()), S_OK);
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_MusicLibrary, 0, nullptr, library.Out()), S_OK);
    GUID id;
    EXPECT_TRUE(cache.IsLibrariesFolder(libraries.Get()));
    EXPECT_TRUE(cache.GetFolderId(documents.Get(), &id));
    EXPECT_TRUE(IsEqualGUID(id, FOLDERID_Documents));
    // Documents has a folder id, but another one; the Music library lies within the Libraries
    // folder without being it. Neither may be taken for the folder itself.
    EXPECT_FALSE(cache.IsLibrariesFolder(documents.Get()));
    EXPECT_FALSE(cache.IsLibrariesFolder(library.Get()));
    // A library that no known folder names.
    emu::Profile profile;
    profile.libraries.push_back(testing_support::MakeLibrary(u"Own.library-ms", {u"C:\\Own"}));
    emu::UseProfile(profile);
    // The profile has just been replaced, so the Libraries folder's IDList is fetched again from
    // the new one.
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries.Out()), S_OK);
    ASSERT_TRUE(plugin::FindLibraryIdList(u"Own.library-ms", other.Out()));
    EXPECT_FALSE(cache.GetFolderId(other.Get(), &id));
    EXPECT_FALSE(cache.IsLibrariesFolder(other.Get()));
    EXPECT_TRUE(cache.IsLibrariesFolder(libraries.Get()));
    // The same list was accepted one line earlier, so the refusal that follows comes from the
    // failed GetId alone.
    ASSERT_TRUE(emu::FailCall(emu::Api::GetId, 1, E_FAIL));
    EXPECT_FALSE(cache.IsLibrariesFolder(libraries.Get()));
}

TEST_F(KnownFolders, WithoutTheManagerNothingIsTheLibrariesFolder) {
    emu::FailKnownFolderManagerCreation(E_FAIL);
    plugin::AbsoluteIdList libraries;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, libraries.Out()), S_OK);
    // The list is the real Libraries folder, but without a manager its id cannot be looked up, and
    // the answer falls back to false.
    EXPECT_FALSE(cache.IsLibrariesFolder(libraries.Get()));
}

TEST_F(KnownFolders, NamesAndGuidsBecomeItems) {
    emu::Profile profile = emu::DefaultProfile();
    // Libraries whose file names look like GUID texts: reached only as names.
    profile.libraries.push_back(testing_support::MakeLibrary(u"{ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ}", {}));
    // ParseGuidText accepts a group of three digits and would read E22 as 0E22, yet this text must
    // still lead to the library that bears it as a name.
    profile.libraries.push_back(testing_support::MakeLibrary(u"{5E6C858F-E22-4760-9AFE-EA3317B67173}", {}));
    emu::UseProfile(profile);
    struct Case {
        const char16_t* text;
        const char16_t* display_name;  // "(none)": no item
    };
    for (Case c : {Case{u"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}", u"Documents"},  // a known folder
                   Case{u"{A302545D-DEFF-464b-ABE8-61C8648D939B}", u"Libraries"},
                   Case{u"{00000000-0000-0000-0000-000000000001}", u"(none)"},  // final: no name lookup
                   Case{u"Music.library-ms", u"Music"},
                   Case{u"VIDEOS.LIBRARY-MS", u"Videos"},
                   Case{u"Nothing.library-ms", u"(none)"},
                   Case{u"{ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ}", u"{ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ}"},
                   Case{u"{5E6C858F-E22-4760-9AFE-EA3317B67173}", u"{5E6C858F-E22-4760-9AFE-EA3317B67173}"}}) {
        const ComPtr<IShellItem> item = plugin::ItemFromNameOrGuid(c.text);
        EXPECT_EQ(NameOf(item.Get(), SIGDN_NORMALDISPLAY), c.display_name);
    }
}

TEST_F(KnownFolders, ShellFailuresGiveNoItem) {
    // Each of the two shell calls behind a name lookup is made to fail in turn, for a library that
    // the default profile does have. The result is an empty pointer and no trace.
    ASSERT_TRUE(emu::FailCall(emu::Api::SHGetKnownFolderItem, 1, E_FAIL));
    EXPECT_FALSE(plugin::ItemFromLibraryName(u"Music.library-ms"));
    ASSERT_TRUE(emu::FailCall(emu::Api::SHCreateItemFromRelativeName, 1, E_FAIL));
    EXPECT_FALSE(plugin::ItemFromLibraryName(u"Music.library-ms"));
    EXPECT_EQ(host.Traces().Count(), 0u);
}

}  // namespace
