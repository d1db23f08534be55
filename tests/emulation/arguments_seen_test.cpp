// The book of arguments: each mode, flag and context argument keeps the distinct values passed, sorted,
// refused calls included, until Reset.
#include "shell_fixture.h"

namespace {

using emu::Api;
using emu::Argument;
using Values = std::vector<std::uint32_t>;

// Makes shell calls with chosen arguments and reads them back through ArgumentsSeen, which keeps
// one slot for each pair of Api and Argument. A slot has room for kArgumentValuesKept distinct
// values; calls that find it full go to ArgumentsOverflowed. Since the book is shared state that
// also records the fixture's calls, expected lists must allow for those. The last test turns to a
// separate counter, the CoUninitialize calls without a matching initialisation, which Reset clears
// as well.
class ArgumentsSeen : public ShellTest {};

TEST_F(ArgumentsSeen, EachSlotKeepsTheDistinctValuesPassedSorted) {
    {
        // The inner block releases the items and the library objects before the book is read and
        // Reset runs.
        Ref<IShellItem> item;
        int reserved = 0;
        EXPECT_EQ(CoInitialize(&reserved), E_INVALIDARG);
        SHGetKnownFolderItem(FOLDERID_Music, KF_FLAG_DONT_VERIFY, nullptr, IID_IShellItem, item.out());
        Ref<IShellItem> again;
        // A token is booked just as null or not null, so the -1 here shows up as kNotNull and its
        // value is lost.
        SHGetKnownFolderItem(FOLDERID_Music, KF_FLAG_DEFAULT, reinterpret_cast<HANDLE>(-1), IID_IShellItem, again.out());
        Ref<IShellItem> refused;
        EXPECT_EQ(SHGetKnownFolderItem(FOLDERID_Music, KF_FLAG_DONT_UNEXPAND, nullptr, IID_IShellItem, refused.out()),
                  E_INVALIDARG);
        for (SIGDN kind : {SIGDN_FILESYSPATH, SIGDN_NORMALDISPLAY, SIGDN_FILESYSPATH}) NameOf(item.get(), kind);

        Ref<IKnownFolderManager> manager;
        Ref<IShellLibrary> library;
        CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_ALL, IID_IKnownFolderManager, manager.out());
        CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary, library.out());
        library->LoadLibraryFromItem(item.get(), STGM_READWRITE);  // refused, and booked
    }
    // This test passes only a non-null pointer; the kNull comes from the fixture's own
    // initialisation.
    EXPECT_EQ(emu::ArgumentsSeen(Api::CoInitialize, Argument::Reserved), (Values{emu::kNull, emu::kNotNull}));
    // The calls passed 0x4000, 0 and 0x2000 in that order, the last one refused; the list is in
    // ascending order.
    EXPECT_EQ(emu::ArgumentsSeen(Api::SHGetKnownFolderItem, Argument::Flags),
              (Values{KF_FLAG_DEFAULT, KF_FLAG_DONT_UNEXPAND, KF_FLAG_DONT_VERIFY}));
    EXPECT_EQ(emu::ArgumentsSeen(Api::SHGetKnownFolderItem, Argument::Token), (Values{emu::kNull, emu::kNotNull}));
    // SIGDN_FILESYSPATH was passed twice and is listed once. Values sort as unsigned, so
    // 0x80058000 comes after 0, though it would be negative as a signed number.
    EXPECT_EQ(emu::ArgumentsSeen(Api::GetDisplayName, Argument::NameKind),
              (Values{SIGDN_NORMALDISPLAY, static_cast<std::uint32_t>(SIGDN_FILESYSPATH)}));
    // Creating an object books its context twice: under the class created and under
    // CoCreateInstance, whose slot therefore holds both CLSCTX_INPROC_SERVER (0x1) and CLSCTX_ALL
    // (0x17).
    EXPECT_EQ(emu::ArgumentsSeen(Api::CreateKnownFolderManager, Argument::ClassContext), (Values{0x17}));
    EXPECT_EQ(emu::ArgumentsSeen(Api::CreateShellLibrary, Argument::ClassContext), (Values{0x1}));
    EXPECT_EQ(emu::ArgumentsSeen(Api::CoCreateInstance, Argument::ClassContext), (Values{0x1, 0x17}));
    EXPECT_EQ(emu::ArgumentsSeen(Api::CoCreateInstance, Argument::OuterUnknown), (Values{emu::kNull}));
    EXPECT_EQ(emu::ArgumentsSeen(Api::LoadLibraryFromItem, Argument::Mode), (Values{STGM_READWRITE}));
    EXPECT_TRUE(emu::ArgumentsSeen(Api::SHGetKnownFolderIDList, Argument::Flags).empty()) << "not called";
    EXPECT_TRUE(emu::ArgumentsSeen(Api::SHGetKnownFolderItem, Argument::Mode).empty()) << "no such argument";
    EXPECT_EQ(emu::ArgumentsOverflowed(), 0u);
    // Asking for STGM_READWRITE is enough to enter the book of writes, even though the library was
    // not loaded.
    EXPECT_EQ(emu::Writes().size(), 1u);

    emu::Reset();
    EXPECT_TRUE(emu::ArgumentsSeen(Api::SHGetKnownFolderItem, Argument::Flags).empty());
    EXPECT_TRUE(emu::ArgumentsSeen(Api::CoInitialize, Argument::Reserved).empty());
    EXPECT_TRUE(emu::Writes().empty());
}

TEST_F(ArgumentsSeen, ValuesBeyondTheSlotsRoomAreCountedNotKept) {
    Ref<IShellItem> item = KnownItem(FOLDERID_Music);
    const std::size_t passed = emu::kArgumentValuesKept + 3;
    for (std::size_t i = 0; i < passed; ++i) {
        NameOf(item.get(), SIGDN(0x70000000 + i));
        NameOf(item.get(), SIGDN(0x70000000 + i));  // a repeat takes no room
    }
    EXPECT_EQ(emu::ArgumentsSeen(Api::GetDisplayName, Argument::NameKind).size(), emu::kArgumentValuesKept);
    // The last three values find the slot full on both of their calls, which makes 6. A rejected
    // value is not remembered, so its repeat counts again. The exact numbers also need KnownItem
    // to book no name kind of its own.
    EXPECT_EQ(emu::ArgumentsOverflowed(), 3u * 2u) << "each call with a value that found no room";
}

TEST(Apartment, AnUnbalancedUninitialiseIsCountedAsTheCallersFault) {
    // Without a fixture this test must clear the counter itself, since earlier tests may have
    // raised it.
    emu::Reset();
    CoUninitialize();
    EXPECT_EQ(emu::UnbalancedUninitializes(), 1u);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
    EXPECT_EQ(emu::UnbalancedUninitializes(), 1u) << "a balanced pair adds nothing";
    CoUninitialize();
    EXPECT_EQ(emu::UnbalancedUninitializes(), 2u);
    emu::Reset();
    EXPECT_EQ(emu::UnbalancedUninitializes(), 0u);
}

}  // namespace
