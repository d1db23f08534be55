// What the plug-in passes to the shell: over a whole round of work (every library listed, one listed by
// name, a lookup by name and by identifier with the identification of each list) the emulation's book
// of arguments holds exactly the modes, flags and contexts the plug-in means to pass, and no other.
// Also: a library with a location the shell cannot resolve (GetFolders answers S_FALSE) still gives
// its other folders.
#include <gtest/gtest.h>

#include "enumerator_scenario.h"
#include "minihost/resolver_client.h"
#include "support/round_trip.h"

namespace {

using namespace testing_support;
using emu::Api;
using emu::Argument;
using Values = std::vector<std::uint32_t>;

class ShellArguments : public EnumeratorScenario {
protected:
    void List(const std::u16string& input, const Paths& expected) {
        ASSERT_EQ(Start(input), 0) << Narrow(input);
        EXPECT_EQ(Walk(), expected) << Narrow(input);
        Finish();
    }

    // LookupByName, then LookupByIdList of the list it gave.
    void ExpectRoundTrip(minihost::ResolverClient& resolver, const std::u16string& name,
                         const std::u16string& parsing_name, const std::u16string& display_name) {
        const Named named = RoundTrip(resolver, name);
        EXPECT_EQ(named.by_name, 0) << Narrow(name);
        EXPECT_EQ(named.by_id_list, 0) << Narrow(name);
        EXPECT_EQ(named.parsing_name, parsing_name);
        EXPECT_EQ(named.display_name, display_name);
    }

    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
};

struct Expected {
    Api api;
    Argument which;
    Values values;
};

TEST_F(ShellArguments, ARoundOfWorkPassesOnlyTheIntendedModesFlagsAndContexts) {
    List(LIBRARIES_GUID, ALL_LIBRARIES);
    List(u"Music.library-ms", MUSIC);
    {
        minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
        ASSERT_TRUE(resolver.Create());
        ExpectRoundTrip(resolver, u"music.LIBRARY-MS", u"Music.library-ms", u"Music");
        ExpectRoundTrip(resolver, LIBRARIES_GUID, LIBRARIES_GUID, u"Libraries");
        EXPECT_EQ(resolver.Dispose(), 0);
    }

    const std::uint32_t kNull = emu::kNull;
    const std::vector<Expected> table = {
        {Api::CoInitialize, Argument::Reserved, {kNull}},
        {Api::CoInitializeEx, Argument::Reserved, {}},
        {Api::CreateKnownFolderManager, Argument::ClassContext, {0x17}},  // CLSCTX_ALL
        {Api::CreateKnownFolderManager, Argument::OuterUnknown, {kNull}},
        {Api::CreateShellLibrary, Argument::ClassContext, {0x1}},  // CLSCTX_INPROC_SERVER, the SDK helper's
        {Api::CreateShellLibrary, Argument::OuterUnknown, {kNull}},
        {Api::CoCreateInstance, Argument::ClassContext, {0x1, 0x17}},  // no other class
        {Api::SHGetKnownFolderIDList, Argument::Flags, {0}},
        {Api::SHGetKnownFolderIDList, Argument::Token, {kNull}},
        {Api::SHGetKnownFolderItem, Argument::Flags, {0}},
        {Api::SHGetKnownFolderItem, Argument::Token, {kNull}},
        {Api::SHCreateItemFromRelativeName, Argument::BindContext, {kNull}},
        {Api::SHBindToObject, Argument::BindContext, {kNull}},
        {Api::EnumObjects, Argument::Flags, {0xE0}},  // folders, non-folders, hidden
        {Api::EnumObjects, Argument::Window, {kNull}},
        {Api::Next, Argument::ItemsRequested, {2048}},
        {Api::LoadLibraryFromItem, Argument::Mode, {0}},  // STGM_READ
        {Api::GetFolders, Argument::Filter, {2}},         // LFF_STORAGEITEMS
        {Api::GetDisplayName, Argument::NameKind,
         {0x0, 0x80018001, 0x8004C000}},  // NORMALDISPLAY, PARENTRELATIVEPARSING, DESKTOPABSOLUTEEDITING
    };
    for (const Expected& e : table)
        EXPECT_EQ(emu::ArgumentsSeen(e.api, e.which), e.values) << emu::ApiName(e.api) << " " << emu::ArgumentName(e.which);
    EXPECT_EQ(emu::ArgumentsOverflowed(), 0u);
}

// Work's second location names a known folder the system lacks: GetFolders answers S_FALSE (success,
// not every folder) with the two folders it has, and both are listed.
TEST_F(ShellArguments, ALibraryWithAnUnresolvableLocationStillGivesItsOtherFolders) {
    emu::Profile profile;
    emu::Library work = MakeLibrary(u"Work.library-ms", {u"C:\\Work"});
    work.folders.push_back({u"knownfolder:{00000000-1111-2222-3333-444444444444}"});
    work.folders.push_back({u"D:\\Archive", emu::FolderKind::FileSystem});
    profile.libraries.push_back(work);
    profile.libraries.push_back(MakeLibrary(u"Home.library-ms", {u"C:\\Home"}));
    emu::UseProfile(profile);

    List(LIBRARIES_GUID, {u"C:\\Home", u"C:\\Work", u"D:\\Archive"});
    List(u"Work.library-ms", {u"C:\\Work", u"D:\\Archive"});
    EXPECT_EQ(emu::CallCount(Api::GetFolders), 3u);
}

}  // namespace
