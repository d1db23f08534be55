// The Libraries folder's enumeration: batches with S_OK/S_FALSE, the batch cap, and the children's order.
#include "shell_fixture.h"

#include <vector>

namespace {

// Builds a profile that holds just the given number of libraries, each with no locations, for
// tests that need more children than the default namespace has.
emu::Profile ProfileWith(std::size_t libraries) {
    emu::Profile profile;
    for (std::size_t i = 0; i < libraries; ++i) {
        // Counting from 100000 keeps the number at six digits, so the names are distinct, of equal
        // length, and sort in the order they were made: 5000 libraries run from Library100000 to
        // Library104999.
        std::string name = "Library" + std::to_string(100000 + i) + ".library-ms";
        // The iterator pair widens each char to one char16_t. That is right for these ASCII names
        // only; UTF-8 text would come out as one unit per byte.
        profile.libraries.push_back(emu::Library{std::u16string(name.begin(), name.end()), {}});
    }
    return profile;
}

class EnumerationTest : public ShellTest {
protected:
    // Goes from the known folder to its IDList, binds that to a folder and asks the folder for an
    // enumerator. It lists the namespace installed at the time of the call, so a test with its own
    // profile calls UseProfile first. The checks are EXPECT_ because ASSERT_ returns without a
    // value and so cannot be used in a function that returns one.
    Ref<IEnumIDList> Children() {
        PIDLIST_ABSOLUTE libraries = nullptr;
        EXPECT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &libraries), S_OK);
        Ref<IShellFolder> folder;
        EXPECT_EQ(SHBindToObject(nullptr, libraries, nullptr, IID_IShellFolder, folder.out()), S_OK);
        ILFree(libraries);
        Ref<IEnumIDList> children;
        EXPECT_EQ(folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                                      children.put()),
                  S_OK);
        return children;
    }

    struct Batch {
        HRESULT result;
        ULONG fetched;
    };
    // Asks for `ask` children at a time until a batch is not S_OK; frees what came.
    std::vector<Batch> Batches(IEnumIDList* children, ULONG ask) {
        std::vector<Batch> batches;
        std::vector<PITEMID_CHILD> out(ask, nullptr);
        for (;;) {
            // A count no batch here can have, so a Next that leaves it unwritten is seen as 12345
            // and not taken for an empty batch.
            ULONG fetched = 12345;
            HRESULT hr = children->Next(ask, out.data(), &fetched);
            batches.push_back({hr, fetched});
            // The second bound keeps the loop inside `out` if the count is wrong, for example
            // still 12345 with `ask` at 3.
            for (ULONG i = 0; i < fetched && i < ask; ++i) ILFree(out[i]);
            // The batch is stored before this test, so the last entry is the one that ended the
            // listing. The size limit stops an enumerator that answers S_OK for ever, after 101
            // batches.
            if (hr != S_OK || batches.size() > 100) return batches;
        }
    }
};

TEST_F(EnumerationTest, ShortLastBatchEndsWithFalse) {
    Ref<IEnumIDList> children = Children();
    // The default namespace has four libraries: asking for three gives 3 with S_OK, then 1 with
    // S_FALSE. That S_FALSE still brings a child, which has to be used and freed.
    std::vector<Batch> batches = Batches(children.get(), 3);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].result, S_OK);
    EXPECT_EQ(batches[0].fetched, 3u);
    EXPECT_EQ(batches[1].result, S_FALSE);
    EXPECT_EQ(batches[1].fetched, 1u);
}

TEST_F(EnumerationTest, ExactFitIsOkThenAnEmptyFalse) {
    emu::UseProfile(ProfileWith(2048));
    Ref<IEnumIDList> children = Children();
    // S_OK means only that the full number asked for came, not that more is left. With 2048
    // children and 2048 asked, the end shows only in the second call, which brings none.
    std::vector<Batch> batches = Batches(children.get(), 2048);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].result, S_OK);
    EXPECT_EQ(batches[0].fetched, 2048u);
    EXPECT_EQ(batches[1].result, S_FALSE);
    EXPECT_EQ(batches[1].fetched, 0u);
}

TEST_F(EnumerationTest, CapGivesFalseWithFewerThanAskedWhileChildrenRemain) {
    emu::UseProfile(ProfileWith(5000));
    // Each call asks for 2048 but gets at most 1000, so calls 0 to 4 bring 5000 children and call
    // 5 brings none. S_FALSE comes with every one of them: under a cap, only a count of zero marks
    // the end.
    emu::SetEnumBatchCap(1000);
    Ref<IEnumIDList> children = Children();
    std::vector<PITEMID_CHILD> out(2048, nullptr);
    ULONG fetched = 0;
    ULONG total = 0;
    for (int call = 0; call < 6; ++call) {
        HRESULT hr = children->Next(2048, out.data(), &fetched);
        EXPECT_EQ(hr, S_FALSE) << "call " << call;
        EXPECT_EQ(fetched, call < 5 ? 1000u : 0u) << "call " << call;
        for (ULONG i = 0; i < fetched; ++i) ILFree(out[i]);
        total += fetched;
    }
    EXPECT_EQ(total, 5000u);
    // A cap of 0 means no cap. The enumerator made under the old cap follows the change, and after
    // Reset it starts again with all 5000 children, enough to fill 2048.
    emu::SetEnumBatchCap(0);
    EXPECT_EQ(children->Reset(), S_OK);
    EXPECT_EQ(children->Next(2048, out.data(), &fetched), S_OK) << "without the cap the batch is whole";
    for (ULONG i = 0; i < fetched; ++i) ILFree(out[i]);
}

TEST_F(EnumerationTest, CountOfNullNeedsASingleChild) {
    Ref<IEnumIDList> children = Children();
    PITEMID_CHILD two[2] = {};
    // Without a count the caller could not tell one child from two, so the call is refused. The
    // enumerator stays usable, as the next call shows; there S_OK alone says that the one child
    // came.
    EXPECT_EQ(children->Next(2, two, nullptr), E_INVALIDARG);
    IdList one;
    EXPECT_EQ(children->Next(1, &one.p, nullptr), S_OK);
    EXPECT_NE(one.p, nullptr);
}

TEST_F(EnumerationTest, ChildrenComeInTheOrderOfTheirUpperCasedNames) {
    emu::Profile profile;
    // Given out of order, and chosen to tell the possible orders apart. By plain code units GAMMA
    // and _under would come before beta; by lower-cased names _under would come first of all,
    // since 0x5F is below 'a' (0x61).
    for (const char16_t* name : {u"beta.library-ms", u"\u00E9t\u00E9.library-ms", u"Alpha.library-ms",
                                 u"_under.library-ms", u"GAMMA.library-ms"})
        profile.libraries.push_back(emu::Library{name, {}});
    emu::UseProfile(profile);
    PIDLIST_ABSOLUTE parent = nullptr;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &parent), S_OK);
    IdList parent_owner(parent);
    Ref<IEnumIDList> children = Children();
    std::vector<std::u16string> names;
    PITEMID_CHILD child = nullptr;
    // One child at a time needs no count: S_OK means a child came, and S_FALSE at the end stops
    // the loop.
    while (children->Next(1, &child, nullptr) == S_OK) {
        IdList child_owner(child);
        // A child's IDList is relative to its folder. The parent's IDList has to go in front
        // before an item can be made from it.
        IdList full(ILCombine(parent, child));
        Ref<IShellItem> item;
        ASSERT_EQ(SHCreateItemFromIDList(full.p, IID_IShellItem, item.out()), S_OK);
        names.push_back(NameOf(item.get(), SIGDN_PARENTRELATIVEPARSING));
    }
    // As in an NTFS folder: '_' (0x5F) sorts after the letters once they are upper-cased, and
    // U+00E9 (upper case U+00C9) after '_'.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha.library-ms", u"beta.library-ms", u"GAMMA.library-ms",
                                                  u"_under.library-ms", u"\u00E9t\u00E9.library-ms"}));
}

TEST_F(EnumerationTest, WithoutFoldersInTheFlagsNothingIsListed) {
    PIDLIST_ABSOLUTE libraries = nullptr;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &libraries), S_OK);
    IdList owner(libraries);
    Ref<IShellFolder> folder;
    ASSERT_EQ(SHBindToObject(nullptr, libraries, nullptr, IID_IShellFolder, folder.out()), S_OK);
    Ref<IEnumIDList> children;
    // Libraries count as folders for these flags, although they are files on disk. Leaving out
    // SHCONTF_FOLDERS is no error: the enumerator is still made, and it is empty.
    ASSERT_EQ(folder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, children.put()), S_OK);
    PITEMID_CHILD child = nullptr;
    // Starts at 7 so that the check for 0 proves that Next wrote the count.
    ULONG fetched = 7;
    EXPECT_EQ(children->Next(1, &child, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

}  // namespace
