// What InitDone collects: one library, all libraries, known folders, names that match nothing,
// and the shell's failures on the way.
#include <gtest/gtest.h>

#include "enumerator_scenario.h"

namespace {

using namespace testing_support;

Paths Join(std::initializer_list<Paths> lists) {
    Paths all;
    for (const Paths& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

class Collect : public EnumeratorScenario {};

TEST_F(Collect, OneLibraryByParsingNameInAnyCaseOrByItsGuid) {
    for (const char16_t* input :
         {u"Documents.library-ms", u"DOCUMENTS.LIBRARY-MS", u"documents.Library-MS",
          u"{7B0DB17D-9CD2-4A93-9733-46CC89022E7C}", u"{7b0db17d-9cd2-4a93-9733-46cc89022e7c}"}) {
        EXPECT_EQ(Start(input), 0);
        EXPECT_EQ(Walk(), DOCUMENTS);
        Finish();
    }
}

// The enumerator hands the name to the shell's parsing of relative names, which folds letters beyond
// A-Z; the resolver's own comparison does not (Resolver.TheNameComparisonFoldsOnlyAsciiLetters).
TEST_F(Collect, ANonAsciiLetterInAnotherCaseIsTheShellsToMatch) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"\u00C9t\u00E9.library-ms", {u"C:\\E"}));  // Été
    emu::UseProfile(profile);
    EXPECT_EQ(Start(u"\u00E9T\u00C9.LIBRARY-MS"), 0);
    EXPECT_EQ(Walk(), (Paths{u"C:\\E"}));
    Finish();
}

TEST_F(Collect, TheLibrariesFolderGuidSelectsAllInEnumerationOrder) {
    for (const std::u16string& input :
         {std::u16string(LIBRARIES_GUID), std::u16string(u"{a302545d-deff-464B-abe8-61c8648d939b}"),
          std::u16string(LIBRARIES_GUID) + u" and more text", std::u16string(u"{A302545D-DEFF-464b-ABE8-61C8648D939B")}) {
        SCOPED_TRACE(std::string(input.begin(), input.end()));
        EXPECT_EQ(Start(input), 0);
        EXPECT_EQ(Walk(), ALL_LIBRARIES);
        Finish();
    }
}

TEST_F(Collect, AKnownFolderThatIsNoLibraryGivesNothing) {
    // The Desktop: an item, but no library.
    EXPECT_EQ(Start(u"{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}"), 0);
    EXPECT_TRUE(Walk().empty());
    EXPECT_EQ(State(), 3u);
    Finish();
}

TEST_F(Collect, ANameThatMatchesNothingFailsAndKeepsThePaths) {
    EXPECT_EQ(Start(u"Music.library-ms"), 0);
    // A second initialisation with a name that matches nothing.
    enumerator->SetInput(u"Nothing.library-ms");
    EXPECT_EQ(enumerator->InitDone(), ERR_OPERATION_FAILED);
    enumerator->SetInput(u"{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(enumerator->InitDone(), ERR_OPERATION_FAILED);
    EXPECT_EQ(Walk(), MUSIC);
    Finish();
}

// A full GUID text is answered by its known folder alone: one the system lacks fails the
// initialisation, even where a library carries that text as its name.
TEST_F(Collect, AGuidOfAFolderTheSystemLacksFailsWithoutANameSearch) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"Music.library-ms", {u"C:\\M"}));
    // No known folder has the first id; the second is the Documents library's, with no such
    // library here.
    const char16_t* const guids[] = {u"{00000000-0000-0000-0000-000000000001}",
                                     u"{7B0DB17D-9CD2-4A93-9733-46CC89022E7C}"};
    for (const char16_t* guid : guids) profile.libraries.push_back(MakeLibrary(guid, {u"C:\\Wrong"}));
    emu::UseProfile(profile);

    EXPECT_EQ(Start(u"Music.library-ms"), 0);
    for (const char16_t* guid : guids) {
        SCOPED_TRACE(std::string(guid, guid + 38));
        enumerator->SetInput(guid);
        EXPECT_EQ(enumerator->InitDone(), ERR_OPERATION_FAILED);
    }
    EXPECT_EQ(Walk(), (Paths{u"C:\\M"}));
    Finish();
}

TEST_F(Collect, ASecondInitDoneAppends) {
    EXPECT_EQ(Start(u"Videos.library-ms"), 0);
    enumerator->SetInput(u"Music.library-ms");
    EXPECT_EQ(enumerator->InitDone(), 0);
    EXPECT_EQ(Walk(), Join({VIDEOS, MUSIC}));
    Finish();
}

// Each library lists its own folders: a folder that two libraries include comes once for each,
// in its place in each library's list (no path is dropped as one already handed out).
TEST_F(Collect, AFolderInTwoLibrariesComesOnceForEach) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"A.library-ms", {u"C:\\Shared", u"C:\\A"}));
    profile.libraries.push_back(MakeLibrary(u"B.library-ms", {u"C:\\B", u"C:\\Shared"}));
    emu::UseProfile(profile);
    EXPECT_EQ(Start(LIBRARIES_GUID), 0);
    EXPECT_EQ(Walk(), (Paths{u"C:\\Shared", u"C:\\A", u"C:\\B", u"C:\\Shared"}));
    Finish();
}

TEST_F(Collect, LibrariesThatAreEmptyOrWillNotLoadContributeNothing) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"A.library-ms", {u"C:\\A1", u"C:\\A2"}));
    profile.libraries.push_back(MakeLibrary(u"B.library-ms", {}));
    emu::Library broken = MakeLibrary(u"C.library-ms", {u"C:\\C1"});
    broken.valid = false;
    profile.libraries.push_back(broken);
    emu::Library no_item = MakeLibrary(u"D.library-ms", {u"C:\\D1"});
    no_item.has_item = false;
    profile.libraries.push_back(no_item);
    profile.libraries.push_back(MakeLibrary(u"E.library-ms", {u"C:\\E1"}));
    emu::UseProfile(profile);

    EXPECT_EQ(Start(LIBRARIES_GUID), 0);
    EXPECT_EQ(Walk(), (Paths{u"C:\\A1", u"C:\\A2", u"C:\\E1"}));
    Finish();

    EXPECT_EQ(Start(u"B.library-ms"), 0);
    EXPECT_EQ(enumerator->Next(), ERR_END_OF_LIST);
    EXPECT_EQ(State(), 3u);
    Finish();
}

TEST_F(Collect, FoldersWithoutAPathOrAReadableNameGiveWhatTheShellSays) {
    emu::Profile profile;
    emu::Library library = MakeLibrary(u"Mixed.library-ms", {u"C:\\First"});
    library.folders.push_back({u"Phone storage", emu::FolderKind::Storage});
    library.folders.push_back({u"Only a view", emu::FolderKind::Virtual});  // not a storage item
    library.folders.push_back({u"C:\\Unreadable", emu::FolderKind::FileSystem});
    library.folders.push_back({u"C:\\Last", emu::FolderKind::FileSystem});
    profile.libraries.push_back(library);
    emu::UseProfile(profile);
    emu::FailDisplayNameOf(u"Unreadable", E_FAIL);

    EXPECT_EQ(Start(u"Mixed.library-ms"), 0);
    // A storage folder's editing name; the unreadable folder's empty path.
    EXPECT_EQ(Walk(), (Paths{u"C:\\First", u"Computer\\Phone storage", u"", u"C:\\Last"}));
    Finish();
}

// Locations on an offline share or in a folder that is gone: GetFolders leaves them out (and says
// so with S_FALSE), and every folder it does give is listed, in order.
TEST_F(Collect, LocationsThatCannotBeReachedLeaveTheOthersInOrder) {
    emu::Profile profile;
    profile.offline = {u"\\\\fileserver\\team"};
    profile.missing = {USER_MUSIC};
    emu::Library team = MakeLibrary(u"Team.library-ms", {u"\\\\fileserver\\team\\Shared", u"D:\\Projects"});
    team.folders.push_back({u"knownfolder:{4BD8D571-6D19-48D3-BE97-422220080E43}"});  // the user's Music
    team.folders.push_back({u"C:\\Last", emu::FolderKind::FileSystem});
    profile.libraries.push_back(team);
    profile.libraries.push_back(MakeLibrary(u"Zoo.library-ms", {u"\\\\fileserver\\zoo"}));
    emu::UseProfile(profile);

    EXPECT_EQ(Start(u"Team.library-ms"), 0);
    EXPECT_EQ(Walk(), (Paths{u"D:\\Projects", u"C:\\Last"}));
    Finish();
    EXPECT_EQ(Start(LIBRARIES_GUID), 0);
    EXPECT_EQ(Walk(), (Paths{u"D:\\Projects", u"C:\\Last", u"\\\\fileserver\\zoo"}));
    Finish();
}

// The user's Documents folder is gone: the library gives the public one alone, and the known
// folder's own GUID names no item at all.
TEST_F(Collect, AKnownFolderThatIsMissing) {
    emu::Profile profile = emu::DefaultProfile();
    profile.missing = {USER_DOCUMENTS};
    emu::UseProfile(profile);
    EXPECT_EQ(Start(u"Documents.library-ms"), 0);
    EXPECT_EQ(Walk(), (Paths{PUBLIC_DOCUMENTS}));
    Finish();
    EXPECT_EQ(Start(u"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}"), ERR_OPERATION_FAILED);
    Finish();
}

// A folder that cannot be had from the array in the middle of the list: the ones after it still come.
TEST_F(Collect, AFolderThatCannotBeHadInTheMiddleLeavesTheRestInOrder) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"Three.library-ms", {u"C:\\1", u"C:\\2", u"C:\\3", u"C:\\4"}));
    emu::UseProfile(profile);
    ASSERT_TRUE(emu::FailCall(emu::Api::GetItemAt, 2, E_FAIL));
    EXPECT_EQ(Start(u"Three.library-ms"), 0);
    EXPECT_EQ(Walk(), (Paths{u"C:\\1", u"C:\\3", u"C:\\4"}));
    Finish();
}

// The host's StringAssign not found for the first path: that path is empty, and the next one
// looks it up again and finds it.
TEST_F(Collect, AStringAssignNotFoundIsLookedUpAgainForTheNextPath) {
    host.LeaveUnresolved(minihost::HostFunction::StringAssign, 1);
    EXPECT_EQ(Start(u"Music.library-ms"), 0);
    EXPECT_EQ(Walk(), (Paths{u"", PUBLIC_MUSIC}));
    EXPECT_EQ(host.ResolveCount(minihost::HostFunction::StringAssign), 2);
    Finish();
}

struct ShellFailure {
    const char* name;
    emu::Api api;
    unsigned nth;
    bool null_output;  // success with a null output instead of a failure
    int32_t expected;
    size_t expected_paths;
};

class ShellFailures : public EnumeratorScenario, public ::testing::WithParamInterface<ShellFailure> {};

TEST_P(ShellFailures, ShowOnlyAsFewerPaths) {
    const ShellFailure f = GetParam();
    if (f.null_output) {
        ASSERT_TRUE(emu::NullOutputOnCall(f.api, f.nth));
    } else {
        ASSERT_TRUE(emu::FailCall(f.api, f.nth, E_FAIL));
    }
    EXPECT_EQ(Start(LIBRARIES_GUID), f.expected);
    EXPECT_EQ(Walk().size(), f.expected_paths);
    Finish();
}

INSTANTIATE_TEST_SUITE_P(
    AllLibraries, ShellFailures,
    ::testing::Values(ShellFailure{"NoLibrariesList", emu::Api::SHGetKnownFolderIDList, 1, false, 0, 0},
                      ShellFailure{"NoFolder", emu::Api::SHBindToObject, 1, false, 0, 0},
                      ShellFailure{"NoEnumerator", emu::Api::EnumObjects, 1, true, 0, 0},
                      ShellFailure{"EnumerationFails", emu::Api::Next, 1, false, 0, 0},
                      ShellFailure{"OneChildWithoutItem", emu::Api::SHCreateItemFromIDList, 2, false, 0, 6},
                      ShellFailure{"OneLibraryWillNotLoad", emu::Api::LoadLibraryFromItem, 3, false, 0, 6},
                      ShellFailure{"OneFolderList", emu::Api::GetFolders, 1, false, 0, 6},
                      ShellFailure{"OneCount", emu::Api::GetCount, 4, false, 0, 6},
                      ShellFailure{"OneFolder", emu::Api::GetItemAt, 2, false, 0, 7},
                      ShellFailure{"NoShellLibraryClass", emu::Api::CreateShellLibrary, 1, false, 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
