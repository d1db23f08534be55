// IDLists: real SHITEMID chains in task memory, and the books of ILCombine, ILClone and ILFree.
#include "shell_fixture.h"

namespace {

class IdListTest : public ShellTest {
protected:
    // Steps from item to item by their sizes until the item with cb 0 that ends the chain. A null
    // list gives 0, the same as the desktop's empty list, so a test that has to tell them apart
    // must check for null itself.
    static int ItemCount(PCUIDLIST_RELATIVE pidl) {
        int count = 0;
        for (PCUIDLIST_RELATIVE at = pidl; at != nullptr && at->mkid.cb != 0; at = ILGetNext(at)) ++count;
        return count;
    }
};

TEST_F(IdListTest, KnownFolderIdListIsAChainEndedByAZeroItem) {
    IdList libraries(KnownIdList(FOLDERID_UsersLibraries));
    IdList documents_library(KnownIdList(FOLDERID_DocumentsLibrary));
    IdList desktop(KnownIdList(FOLDERID_Desktop));
    EXPECT_EQ(ItemCount(libraries.p), 1);
    EXPECT_EQ(ItemCount(documents_library.p), 2);
    EXPECT_EQ(ItemCount(desktop.p), 0) << "the desktop is the root";
    // An item's cb includes its own two-byte size field, and the ending zero item takes two bytes
    // more: an item with cb 20 makes a list of 22 bytes.
    EXPECT_EQ(ILGetSize(libraries.p), libraries.p->mkid.cb + 2u);
    // The three lists above are still held, and the books count exactly these.
    EXPECT_EQ(emu::TaskMemory().idlists, 3u);
}

TEST_F(IdListTest, CombineOfParentAndEnumeratedChildNamesTheChild) {
    IdList libraries(KnownIdList(FOLDERID_UsersLibraries));
    Ref<IShellFolder> folder;
    ASSERT_EQ(SHBindToObject(nullptr, libraries.p, nullptr, IID_IShellFolder, folder.out()), S_OK);
    Ref<IEnumIDList> children;
    ASSERT_EQ(folder->EnumObjects(nullptr, 0xE0, children.put()), S_OK);
    IdList child;
    ASSERT_EQ(children->Next(1, &child.p, nullptr), S_OK);
    EXPECT_EQ(ItemCount(child.p), 1);

    IdList combined(ILCombine(libraries.p, child.p));
    ASSERT_NE(combined.p, nullptr);
    // Each list's size includes its own two-byte end. The combined list keeps just one, so lists
    // of 22 and 30 bytes would give 50, not 52.
    EXPECT_EQ(ILGetSize(combined.p), ILGetSize(libraries.p) + ILGetSize(child.p) - 2);
    IdList documents_library(KnownIdList(FOLDERID_DocumentsLibrary));
    EXPECT_TRUE(ILIsEqual(combined.p, documents_library.p)) << "Documents comes first";

    Ref<IShellItem> item;
    ASSERT_EQ(SHCreateItemFromIDList(combined.p, IID_IShellItem, item.out()), S_OK);
    EXPECT_EQ(NameOf(item.get(), SIGDN_PARENTRELATIVEPARSING), u"Documents.library-ms");
    Ref<IShellItem> orphan;
    EXPECT_TRUE(FAILED(SHCreateItemFromIDList(child.p, IID_IShellItem, orphan.out())))
        << "a child IDList alone is no absolute IDList";
    EXPECT_EQ(orphan.get(), nullptr);
}

TEST_F(IdListTest, CloneCombineAndFreeBalance) {
    IdList libraries(KnownIdList(FOLDERID_UsersLibraries));
    // Taken after `libraries` was made, so that list is in the starting figures and the
    // differences below cover only what this test allocates.
    emu::TaskMemoryBooks start = emu::TaskMemory();
    PIDLIST_RELATIVE clone = ILClone(libraries.p);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, libraries.p);
    EXPECT_TRUE(ILIsEqual(clone, libraries.p));
    PIDLIST_ABSOLUTE twice = ILCombine(libraries.p, clone);
    // With one side null, ILCombine gives a new copy of the other side, which has to be freed like
    // any other list. With both null it gives null and allocates nothing, so the count below rises
    // by four, not five.
    PIDLIST_ABSOLUTE left_only = ILCombine(libraries.p, nullptr);
    PIDLIST_ABSOLUTE right_only = ILCombine(nullptr, clone);
    EXPECT_EQ(ILCombine(nullptr, nullptr), nullptr);
    EXPECT_EQ(ItemCount(twice), 2);
    EXPECT_TRUE(ILIsEqual(left_only, libraries.p));
    EXPECT_TRUE(ILIsEqual(right_only, libraries.p));
    EXPECT_EQ(emu::TaskMemory().idlists, start.idlists + 4);
    for (PIDLIST_RELATIVE pidl : {clone, twice, left_only, right_only}) ILFree(pidl);
    // Freeing null is allowed and must not change the books checked next.
    ILFree(nullptr);
    EXPECT_EQ(emu::TaskMemory().idlists, start.idlists);
    EXPECT_EQ(emu::TaskMemory().bytes, start.bytes);
}

TEST_F(IdListTest, IdListOfAnEarlierNamespaceNamesNothing) {
    IdList libraries(KnownIdList(FOLDERID_UsersLibraries));
    // Installing a profile makes a new namespace, even when the profile has the same content.
    // IDLists taken before are refused from then on and have to be fetched again.
    emu::UseProfile(emu::DefaultProfile());
    Ref<IShellItem> item;
    EXPECT_EQ(SHCreateItemFromIDList(libraries.p, IID_IShellItem, item.out()), E_INVALIDARG);
}

TEST_F(IdListTest, UnknownKnownFolderGivesNoIdList) {
    PIDLIST_ABSOLUTE pidl = reinterpret_cast<PIDLIST_ABSOLUTE>(1);
    // A valid GUID, but the ID of a class and not of a known folder. The output starts non-null to
    // prove that it is cleared on failure.
    EXPECT_EQ(SHGetKnownFolderIDList(CLSID_ShellLibrary, 0, nullptr, &pidl), E_INVALIDARG);
    EXPECT_EQ(pidl, nullptr);
}

}  // namespace
