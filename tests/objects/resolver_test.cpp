// LibraryResolver: the creator, the primary table, Dispose, and both LibraryLookup methods.
#include <gtest/gtest.h>

#include <cstring>

#include "objects/library_resolver.h"
#include "objects/placeholder_system_table.h"
#include "shell/holders.h"
#include "shell/known_folders.h"
#include "resolver_scenario.h"
#include "support/default_profile_paths.h"

namespace {

using namespace testing_support;


class Resolver : public ResolverScenario {};

TEST_F(Resolver, TheCreatorMakesOnlyItsTypeAndNothingWithoutMemory) {
    minihost::ResolverClient client(host, host.CreatorRegistrations().at(0));
    for (int32_t type : {0, 100, 16631, 16633, -16632}) EXPECT_FALSE(client.Create(type)) << type;
    EXPECT_EQ(host.GetHeap().Books().alloc_calls, 0u);
    host.GetHeap().FailAllocation(1);
    EXPECT_FALSE(client.Create());
    EXPECT_EQ(emu::CallCount(emu::Api::CoInitialize), 0u) << "nothing was constructed";
}

TEST_F(Resolver, ConstructionWritesOnlyItsOwnWords) {
    minihost::ResolverClient client(host, host.CreatorRegistrations().at(0));
    ASSERT_TRUE(client.Create(16632, false));
    unsigned char* object = client.Object();
    const void* word80 = nullptr;
    std::memcpy(&word80, object + 80, 4);
    EXPECT_EQ(word80, reinterpret_cast<const void*>(plugin::PlaceholderSystemTable()));
    // The host heap fills new blocks with 0xCD: the reserved bytes keep it.
    for (int offset = 4; offset < 76; ++offset) EXPECT_EQ(object[offset], 0xCD) << offset;
    for (int offset = 84; offset < 88; ++offset) EXPECT_EQ(object[offset], 0xCD) << offset;
    client.InstallHostSystemTable();
    EXPECT_EQ(client.Dispose(), 0);
}

TEST_F(Resolver, FixedPrimaryPositions) {
    Make();
    for (int position : {0, 2, 3, 5, 6}) EXPECT_EQ(resolver->CallPrimary(position), 0) << position;
    EXPECT_EQ(resolver->CallPrimary(7), ERR_NOT_IMPLEMENTED);
    EXPECT_EQ(emu::LiveObjectCount(), 0u) << "no shell work";
}

TEST_F(Resolver, DisposeFreesThroughTheTableInPlaceBeforeIt) {
    Make();
    ASSERT_EQ(resolver->EnsureManager(), 0);
    EXPECT_EQ(host.GetHeap().Books().live_blocks, 1u);
    EXPECT_EQ(resolver->Dispose(), 0);
    EXPECT_EQ(host.GetHeap().Books().free_calls, 1u);
    EXPECT_EQ(emu::LiveObjectCount(), 0u) << "the manager was released";
}

TEST_F(Resolver, DisposeWithThePlaceholderStillThereFreesNothing) {
    minihost::ResolverClient client(host, host.CreatorRegistrations().at(0));
    ASSERT_TRUE(client.Create(16632, false));
    unsigned char* object = client.Object();
    EXPECT_EQ(client.Dispose(), 0);
    EXPECT_EQ(host.GetHeap().Books().free_calls, 0u);
    EXPECT_TRUE(host.GetHeap().Holds(object));
    EXPECT_EQ(emu::ComInitOutstanding(), 0) << "COM was balanced all the same";
    host.GetHeap().Free(object);  // the host's own clean-up
}

// Destruct answers the object's own address, which a deleting destructor frees: null there
// would leave the host freeing nothing (a leak) or a null block.
TEST_F(Resolver, DestructAnswersTheObjectsAddressAndBalancesCom) {
    minihost::ResolverClient client(host, host.CreatorRegistrations().at(0));
    ASSERT_TRUE(client.Create());
    ASSERT_EQ(client.EnsureManager(), 0);
    unsigned char* const object = client.Object();
    EXPECT_EQ(client.Destruct(1), object);
    EXPECT_EQ(emu::LiveObjectCount(), 0u) << "the manager was released";
    EXPECT_EQ(emu::ComInitOutstanding(), 0);
    EXPECT_TRUE(host.GetHeap().Holds(object)) << "Destruct frees nothing";
    host.GetHeap().Free(object);  // the host's own clean-up
}

// Dispose destroys through the primary table the object carries: a host (or a subclass) that put
// its own table there has that table's Destruct run, not the plug-in's by name.
int g_own_destructs = 0;
plugin::ResolverObject* HOSTCALL OwnDestruct(plugin::ResolverObject* object, int32_t flag) {
    ++g_own_destructs;
    return plugin::resolver::Destruct(object, flag);
}

TEST_F(Resolver, DisposeDestroysThroughTheObjectsOwnTable) {
    Make();
    ASSERT_EQ(resolver->EnsureManager(), 0);
    plugin::HostEntry table[9];
    std::memcpy(table, plugin::ResolverPrimaryTable(), sizeof table);
    table[minihost::RESOLVER_DESTRUCT] = reinterpret_cast<plugin::HostEntry>(&OwnDestruct);
    const plugin::HostEntry* const own = table;
    std::memcpy(resolver->Object(), &own, sizeof own);
    EXPECT_EQ(resolver->Dispose(), 0);
    EXPECT_EQ(g_own_destructs, 1);
    EXPECT_EQ(host.GetHeap().Books().live_blocks, 0u);
    EXPECT_EQ(emu::LiveObjectCount(), 0u);
}

// The names reach the records only through the host's StringAssign: without it the lookup still
// answers 0 for a library, and both records stay as the caller left them.
TEST_F(Resolver, WithoutStringAssignALibraryIsFoundAndItsRecordsStayUntouched) {
    Make();
    host.LeaveUnresolved(minihost::HostFunction::StringAssign);
    PIDLIST_ABSOLUTE documents = nullptr;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_DocumentsLibrary, 0, nullptr, &documents), S_OK);
    minihost::TextRecord parsing = {}, display = {};
    EXPECT_EQ(resolver->LookupByIdList(documents, &parsing, &display), 0);
    for (const minihost::TextRecord& record : {parsing, display}) {
        EXPECT_EQ(record.data, nullptr);
        EXPECT_EQ(record.count, 0u);
        EXPECT_EQ(record.capacity, 0u);
    }
    ILFree(documents);
}

TEST_F(Resolver, EnsureManagerTriesOnceWhereThereIsNone) {
    emu::SetVersion(6, 0);
    Make();
    EXPECT_EQ(resolver->EnsureManager(), ERR_NOT_SUPPORTED);
    EXPECT_EQ(resolver->EnsureManager(), ERR_NOT_SUPPORTED);
    EXPECT_EQ(emu::CallCount(emu::Api::GetVersionExW), 1u);
    EXPECT_EQ(emu::CallCount(emu::Api::CreateKnownFolderManager), 0u);
}

TEST_F(Resolver, EnsureManagerReportsAFailedCreationOnce) {
    emu::FailKnownFolderManagerCreation(E_OUTOFMEMORY);
    Make();
    EXPECT_EQ(resolver->EnsureManager(), ERR_NOT_SUPPORTED);
    EXPECT_EQ(resolver->EnsureManager(), ERR_NOT_SUPPORTED);
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].format, std::string(MSG_MANAGER_FAILED_PREFIX) + "8007000e");
}

TEST_F(Resolver, RoundTrips) {
    Make();
    ExpectNames({{u"Documents.library-ms", u"Documents.library-ms", u"Documents"},
                 {u"music.LIBRARY-MS", u"Music.library-ms", u"Music"},
                 {u"{2112AB0A-C86A-4FFE-A368-0DE96E47012E}", u"Music.library-ms", u"Music"},
                 {LIBRARIES_GUID, LIBRARIES_GUID, u"Libraries"},
                 {u"{a302545d-deff-464b-abe8-61c8648d939b}", LIBRARIES_GUID, u"Libraries"},
                 // Not 38 units long, but the ten fields still convert: white space before a
                 // field is skipped.
                 {u"{A302545D-DEFF-464b-ABE8- 61 C8 64 8D 93 9B}", LIBRARIES_GUID, u"Libraries"}});
}

// The Libraries-folder test is made only when the item will not load as a library: naming a
// library never asks the known-folder manager about its list.
TEST_F(Resolver, ALibraryIsNamedWithoutTheLibrariesFolderTest) {
    Make();
    for (const char16_t* name :
         {u"Documents.library-ms", u"Music.library-ms", u"{A990AE9F-A03B-4E80-94BC-9912D7504104}"}) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        const Named library = RoundTrip(name);
        EXPECT_EQ(library.by_id_list, 0) << "a library";
        EXPECT_EQ(emu::CallCount(emu::Api::FindFolderFromIDList), 0u) << "no Libraries-folder test";
    }
    // The Libraries folder itself does need the test, and the count shows it.
    EXPECT_EQ(RoundTrip(LIBRARIES_GUID).by_id_list, 0);
    EXPECT_GT(emu::CallCount(emu::Api::FindFolderFromIDList), 0u);
}

TEST_F(Resolver, AKnownFolderThatIsNoLibraryIsFoundButNotNamed) {
    Make();
    const Named desktop = RoundTrip(u"{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}");
    EXPECT_EQ(desktop.by_name, 0);
    EXPECT_EQ(desktop.by_id_list, ERR_NOT_FOUND);
}

// A GUID text that parses answers from the known folder alone: when the system has no such folder
// the result is not found, even where a library carries that very text as its name.
TEST_F(Resolver, AGuidOfAFolderTheSystemLacksIsNotFound) {
    const char16_t* const unregistered = u"{00000000-0000-0000-0000-000000000001}";
    // The Music library's folder id, with no Music library in the profile.
    const char16_t* const absent = u"{2112AB0A-C86A-4FFE-A368-0DE96E47012E}";
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"Documents.library-ms", {u"C:\\D"}));
    profile.libraries.push_back(MakeLibrary(unregistered, {u"C:\\U"}));
    profile.libraries.push_back(MakeLibrary(absent, {u"C:\\A"}));
    emu::UseProfile(profile);
    Make();
    for (const char16_t* name : {unregistered, absent}) {
        SCOPED_TRACE(std::string(name, name + 38));
        // The fixture holds: the text parses, no known folder answers it, a name search would
        // find a library.
        GUID folder_id;
        ASSERT_TRUE(plugin::ParseGuidText(name, &folder_id));
        PIDLIST_ABSOLUTE folder = nullptr;
        EXPECT_TRUE(FAILED(SHGetKnownFolderIDList(folder_id, 0, nullptr, &folder)));
        ILFree(folder);
        const plugin::ComPtr<IShellItem> by_name = plugin::ItemFromLibraryName(name);
        ASSERT_TRUE(by_name) << "a library of that name";

        void* const sentinel = reinterpret_cast<void*>(0x5A5A5A5A);
        void* list = sentinel;
        EXPECT_EQ(resolver->LookupByName(name, &list), ERR_NOT_FOUND);
        // The shell's own call may clear the output on failure; no list is handed out.
        EXPECT_TRUE(list == sentinel || list == nullptr) << list;
    }
}

TEST_F(Resolver, OnlyTheParsingNameMatches) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"Docs.library-ms", {u"C:\\D"}));
    profile.libraries.push_back(MakeLibrary(u"Plain", {u"C:\\P"}));  // display name equals it
    emu::UseProfile(profile);
    Make();
    EXPECT_EQ(RoundTrip(u"Docs").by_name, ERR_NOT_FOUND);
    EXPECT_EQ(RoundTrip(u"Docs.library-ms ").by_name, ERR_NOT_FOUND) << "nothing is trimmed";
    EXPECT_EQ(RoundTrip(u"PLAIN").by_name, 0);
    EXPECT_EQ(RoundTrip(u"Nothing.library-ms").by_name, ERR_NOT_FOUND);
    EXPECT_EQ(host.Traces().Count(), 0u);
}

// The resolver compares names itself, as the C runtime does in its default locale: A-Z fold, other
// letters do not, even where the shell's own parsing of relative names folds them (the enumerator's
// path: see Collect.ANonAsciiLetterInAnotherCaseIsTheShellsToMatch).
TEST_F(Resolver, TheNameComparisonFoldsOnlyAsciiLetters) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"\u00C9t\u00E9.library-ms", {u"C:\\E"}));  // Été
    emu::UseProfile(profile);
    Make();
    EXPECT_EQ(RoundTrip(u"\u00C9T\u00E9.LIBRARY-MS").by_name, 0);
    EXPECT_EQ(RoundTrip(u"\u00E9t\u00E9.library-ms").by_name, ERR_NOT_FOUND);
    EXPECT_EQ(RoundTrip(u"\u00C9T\u00C9.library-ms").by_name, ERR_NOT_FOUND);
}

TEST_F(Resolver, FalsePathsLeaveTheOutputsUntouched) {
    Make();
    void* const sentinel = reinterpret_cast<void*>(0x5A5A5A5A);
    void* list = sentinel;
    EXPECT_EQ(resolver->LookupByName(u"Nothing.library-ms", &list), ERR_NOT_FOUND);
    EXPECT_EQ(list, sentinel);

    char16_t parsing_text[] = u"old parsing";
    char16_t display_text[] = u"old display";
    minihost::TextRecord parsing = {parsing_text, 11, 11}, display = {display_text, 11, 11};
    void* desktop = nullptr;
    ASSERT_EQ(resolver->LookupByName(u"{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}", &desktop), 0);
    EXPECT_EQ(resolver->LookupByIdList(desktop, &parsing, &display), ERR_NOT_FOUND);
    ILFree(static_cast<PIDLIST_ABSOLUTE>(desktop));
    EXPECT_EQ(parsing.data, parsing_text);
    EXPECT_EQ(parsing.count, 11u);
    EXPECT_EQ(display.data, display_text);
    EXPECT_EQ(std::u16string(display_text), u"old display");
}

TEST_F(Resolver, NamingTwiceReplacesTheTexts) {
    Make();
    void* music = nullptr;
    void* videos = nullptr;
    ASSERT_EQ(resolver->LookupByName(u"Music.library-ms", &music), 0);
    ASSERT_EQ(resolver->LookupByName(u"Videos.library-ms", &videos), 0);
    minihost::TextRecord parsing = {}, display = {};
    ASSERT_EQ(resolver->LookupByIdList(videos, &parsing, &display), 0);
    ASSERT_EQ(resolver->LookupByIdList(music, &parsing, &display), 0);
    EXPECT_EQ(minihost::ResolverClient::TextOf(parsing), u"Music.library-ms");
    EXPECT_EQ(minihost::ResolverClient::TextOf(display), u"Music");
    resolver->FreeText(&parsing);
    resolver->FreeText(&display);
    ILFree(static_cast<PIDLIST_ABSOLUTE>(music));
    ILFree(static_cast<PIDLIST_ABSOLUTE>(videos));
}

TEST_F(Resolver, WithoutTheManagerLibrariesAreNamedButNotTheLibrariesFolder) {
    emu::FailKnownFolderManagerCreation(E_FAIL);
    Make();
    const Named library = RoundTrip(u"Pictures.library-ms");
    EXPECT_EQ(library.by_id_list, 0);
    EXPECT_EQ(library.parsing_name, u"Pictures.library-ms");
    const Named folder = RoundTrip(LIBRARIES_GUID);
    EXPECT_EQ(folder.by_name, 0);
    EXPECT_EQ(folder.by_id_list, ERR_NOT_FOUND);
}

TEST_F(Resolver, NamesThatCannotBeReadFailTheNaming) {
    Make();
    struct Case {
        SIGDN kind;
        const char16_t* name;
    };
    for (Case c : {Case{SIGDN_PARENTRELATIVEPARSING, u"Videos.library-ms"},
                   Case{SIGDN_NORMALDISPLAY, u"Videos.library-ms"}, Case{SIGDN_NORMALDISPLAY, LIBRARIES_GUID}}) {
        void* list = nullptr;
        ASSERT_EQ(resolver->LookupByName(c.name, &list), 0);
        emu::FailDisplayNameKind(c.kind, E_FAIL);
        std::u16string parsing, display;
        EXPECT_EQ(NameOf(list, &parsing, &display), ERR_NOT_FOUND);
        EXPECT_TRUE(parsing.empty() && display.empty());
        emu::Reset();
        ILFree(static_cast<PIDLIST_ABSOLUTE>(list));
    }
}

// A match whose own list cannot be allocated is no match: never success with a null list.
TEST_F(Resolver, AMatchWithoutMemoryForItsListIsNotFound) {
    Make();
    void* const sentinel = reinterpret_cast<void*>(0x5A5A5A5A);
    void* list = sentinel;
    // Documents is the first child: ILCombine 1 makes its item, 2 the list handed out.
    ASSERT_TRUE(emu::FailCall(emu::Api::ILCombine, 2, E_OUTOFMEMORY));
    EXPECT_EQ(resolver->LookupByName(u"Documents.library-ms", &list), ERR_NOT_FOUND);
    EXPECT_EQ(list, sentinel);
}

TEST_F(Resolver, AnEmptyLibrariesFolderFindsNothingQuietly) {
    emu::UseProfile(emu::Profile{});
    Make();
    EXPECT_EQ(RoundTrip(u"Documents.library-ms").by_name, ERR_NOT_FOUND);
    EXPECT_EQ(host.Traces().Count(), 0u);
    // The name was searched for all the same: the one walk allocated its child table before the
    // first batch showed the folder empty.
    constexpr unsigned long WALKS = 1;
    EXPECT_EQ(emu::CHeap().mallocs, WALKS);
}

}  // namespace

namespace {

using namespace testing_support;

class ResolverOnAUsersMachine : public ResolverScenario {};

// On a German system the names a user sees are German; the parsing names, which lead back, stay
// the file names.
TEST_F(ResolverOnAUsersMachine, DisplayNamesAreTheUsersLanguageAndParsingNamesTheFiles) {
    emu::Profile profile = emu::DefaultProfile();
    profile.language = u"de-DE";
    emu::Library projects = MakeLibrary(u"Projekte.library-ms", {u"D:\\P"});
    projects.name = u"Projektarbeit";
    profile.libraries.push_back(projects);
    emu::UseProfile(profile);
    Make();
    ExpectNames({{u"Documents.library-ms", u"Documents.library-ms", u"Dokumente"},
                 {u"{2112AB0A-C86A-4FFE-A368-0DE96E47012E}", u"Music.library-ms", u"Musik"},
                 {u"projekte.library-ms", u"Projekte.library-ms", u"Projektarbeit"},
                 {LIBRARIES_GUID, LIBRARIES_GUID, u"Bibliotheken"}});
    for (const char16_t* display : {u"Dokumente", u"Projektarbeit", u"Bibliotheken"})
        EXPECT_EQ(RoundTrip(display).by_name, ERR_NOT_FOUND) << "a display name is no name to find";
}

// Users of other scripts: the names handed to the host are the shell's, unit for unit (CJK, Cyrillic,
// accented Latin, a character beyond the BMP as a surrogate pair), and a name is found with its A-Z
// in any case but no other letter folded, as the C runtime compares in the C locale.
TEST_F(ResolverOnAUsersMachine, NamesOutsideAsciiAreHandedOverAsTheShellGivesThem) {
    const struct {
        const char16_t* language;
        const char16_t* own;       // a library of the user's own, by its file name
        const char16_t* display;   // its display name, from its <name>
        const char16_t* documents;
        const char16_t* libraries_folder;
        std::initializer_list<const char16_t*> found;      // names that find the own library
        std::initializer_list<const char16_t*> not_found;  // names that fold more than A-Z
    } cases[] = {
        {u"ja-JP", u"仕事.library-ms", u"見積書と請求書", u"ドキュメント", u"ライブラリ",
         {u"仕事.LIBRARY-MS", u"仕事.Library-Ms"}, {u"仕事.ＬＩＢＲＡＲＹ-ＭＳ", u"仕事 .library-ms"}},
        {u"ru-RU", u"Проекты.library-ms", u"Отчёты за 2026", u"Документы", u"Библиотеки",
         {u"Проекты.LIBRARY-MS"}, {u"проекты.library-ms", u"ПРОЕКТЫ.library-ms"}},
        {u"fr-FR", u"Été à Nice.library-ms", u"Photos d'été", u"Documents", u"Bibliothèques",
         {u"Été à NICE.LIBRARY-MS"}, {u"été à nice.library-ms", u"ÉTÉ À NICE.library-ms", u"Ete a Nice.library-ms"}},
        {u"ja-JP", u"𠮷野.library-ms", u"𠮷野の写真", u"ドキュメント", u"ライブラリ", {u"𠮷野.LIBRARY-ms"}, {u"吉野.library-ms"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.language, c.language + 5));
        emu::Profile profile = emu::DefaultProfile();
        profile.language = c.language;
        emu::Library own = MakeLibrary(c.own, {u"D:\\" + std::u16string(c.display)});
        own.name = c.display;
        profile.libraries.push_back(own);
        emu::UseProfile(profile);
        Make();
        ExpectNames({{c.own, c.own, c.display},
                     {u"documents.library-ms", u"Documents.library-ms", c.documents},
                     {LIBRARIES_GUID, LIBRARIES_GUID, c.libraries_folder}});
        for (const char16_t* name : c.found) {
            const Named named = RoundTrip(name);
            EXPECT_EQ(named.by_name, 0);
            EXPECT_EQ(named.parsing_name, c.own) << "the file's own name, not the one asked";
        }
        for (const char16_t* name : c.not_found) EXPECT_EQ(RoundTrip(name).by_name, ERR_NOT_FOUND);
        resolver.reset();
    }
}

// The user's Documents folder is gone: its GUID finds no list.
TEST_F(ResolverOnAUsersMachine, AKnownFolderThatIsMissingIsNotFound) {
    emu::Profile profile = emu::DefaultProfile();
    profile.missing = {USER_DOCUMENTS};
    emu::UseProfile(profile);
    Make();
    EXPECT_EQ(RoundTrip(u"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}").by_name, ERR_NOT_FOUND);
    EXPECT_EQ(RoundTrip(u"{ED4824AF-DCE4-45A8-81E2-FC7965083634}").by_name, 0) << "the public one is there";
}

// Library files on the Desktop: named like any library from their lists, but the name they give
// is looked up in the Libraries folder, where another library of that name may be, or none.
TEST_F(ResolverOnAUsersMachine, ALibraryFileOnTheDesktopIsNamedButItsNameLeadsToTheLibrariesFolder) {
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(u"Projects.library-ms", {u"D:\\Work"}));
    emu::Library same_name = MakeLibrary(u"Projects.library-ms", {u"E:\\Old"});
    same_name.name = u"Old projects";
    profile.placed.push_back({u"C:\\Users\\User\\Desktop", same_name});
    profile.placed.push_back({u"C:\\Users\\User\\Desktop", MakeLibrary(u"Travel.library-ms", {u"F:\\T"})});
    emu::UseProfile(profile);
    Make();

    // The Desktop's children, as a component would come by them.
    PIDLIST_ABSOLUTE desktop = nullptr;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_Desktop, 0, nullptr, &desktop), S_OK);
    IShellFolder* folder = nullptr;
    ASSERT_EQ(SHBindToObject(nullptr, desktop, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)), S_OK);
    IEnumIDList* children = nullptr;
    ASSERT_EQ(folder->EnumObjects(nullptr, 0xE0, &children), S_OK);
    PITEMID_CHILD child[2] = {};
    ULONG fetched = 0;
    ASSERT_EQ(children->Next(2, child, &fetched), S_OK);
    ASSERT_EQ(fetched, 2u);
    children->Release();
    folder->Release();

    struct Case {
        const char16_t* parsing_name;
        const char16_t* display_name;
        int32_t by_name;  // LookupByName of the parsing name
    } cases[] = {{u"Projects.library-ms", u"Old projects", 0}, {u"Travel.library-ms", u"Travel", ERR_NOT_FOUND}};
    for (int i = 0; i < 2; ++i) {
        PIDLIST_ABSOLUTE file = ILCombine(desktop, child[i]);
        std::u16string parsing, display;
        EXPECT_EQ(NameOf(file, &parsing, &display), 0);
        EXPECT_EQ(parsing, cases[i].parsing_name);
        EXPECT_EQ(display, cases[i].display_name);
        void* found = nullptr;
        EXPECT_EQ(resolver->LookupByName(parsing, &found), cases[i].by_name);
        if (found != nullptr) {
            EXPECT_FALSE(ILIsEqual(static_cast<PCIDLIST_ABSOLUTE>(found), file)) << "another item";
            std::u16string found_parsing, found_display;
            EXPECT_EQ(NameOf(found, &found_parsing, &found_display), 0);
            EXPECT_EQ(found_display, u"Projects") << "the Libraries folder's library";
        }
        ILFree(static_cast<PIDLIST_ABSOLUTE>(found));
        ILFree(file);
        ILFree(child[i]);
    }
    ILFree(desktop);
}

}  // namespace
