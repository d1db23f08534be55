// Reading GUID texts, against the emulated C runtime's formatted input.
#include <gtest/gtest.h>

#include <cstring>

#include "support/guid_texts.h"
#include "shell/known_folders.h"

namespace {

// Runs ParseGuidText over the shared table of texts, then checks that its result for the Libraries
// folder is recognised whatever the letter case, and that a near miss is not.
TEST(ParseGuidText, Table) {
    for (const GuidTextCase& c : GUID_TEXT_CASES) {
        SCOPED_TRACE(c.name);
        GUID guid;
        std::memset(&guid, 0, sizeof guid);
        ASSERT_EQ(plugin::ParseGuidText(c.text, &guid), c.parses);
        // A rejected text may have been read in part, as with nine fields of ten, so its GUID is
        // not compared.
        if (!c.parses) continue;
        EXPECT_EQ(guid.Data1, c.data1);
        EXPECT_EQ(guid.Data2, c.data2);
        EXPECT_EQ(guid.Data3, c.data3);
        EXPECT_EQ(std::memcmp(guid.Data4, c.data4, 8), 0);
    }
}

TEST(ParseGuidText, TheLibrariesFolderInAnyCase) {
    for (const char16_t* text : {u"{A302545D-DEFF-464b-ABE8-61C8648D939B}", u"{a302545d-deff-464b-abe8-61c8648d939b}",
                                 u"{A302545D-DEFF-464B-ABE8-61C8648D939B}"}) {
        GUID guid;
        ASSERT_TRUE(plugin::ParseGuidText(text, &guid));
        EXPECT_TRUE(plugin::IsUsersLibrariesGuid(guid));
        EXPECT_EQ(guid.Data4[0], 0xAB) << "the fourth group's high byte comes first";
        EXPECT_EQ(guid.Data4[1], 0xE8);
    }
    // Only the last digit differs, 9C for 9B, so a comparison that stopped before the final byte
    // would fail here.
    GUID other;
    ASSERT_TRUE(plugin::ParseGuidText(u"{A302545D-DEFF-464b-ABE8-61C8648D939C}", &other));
    EXPECT_FALSE(plugin::IsUsersLibrariesGuid(other));
}

}  // namespace
