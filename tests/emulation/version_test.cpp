// GetVersionExW: the structure's size check and the version that tests set.
#include "shell_fixture.h"

#include <cstring>

namespace {

// Calls GetVersionExW with correct and incorrect structure sizes, with a version set by the test
// and with an injected failure. No COM is needed, so the fixture just resets the emulation, which
// brings back version 6.1 and keeps one test's version or fault from reaching the next.
class VersionTest : public ::testing::Test {
protected:
    void SetUp() override { emu::Reset(); }
};

TEST_F(VersionTest, AcceptsOnlyTheSizesOfTheTwoVersionStructures) {
    struct Case {
        DWORD size;
        BOOL expected;
    } cases[] = {{sizeof(OSVERSIONINFOW), TRUE}, {sizeof(OSVERSIONINFOEXW), TRUE}, {0, FALSE},
                 {sizeof(OSVERSIONINFOW) - 1, FALSE}, {sizeof(OSVERSIONINFOW) + 1, FALSE}};
    for (const Case& c : cases) {
        // The larger structure backs each case, so a size one byte above the small one still lies
        // within real memory.
        OSVERSIONINFOEXW info;
        std::memset(&info, 0, sizeof info);
        info.dwOSVersionInfoSize = c.size;
        // Cleared so that the error read below can only come from this call.
        SetLastError(0);
        EXPECT_EQ(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&info)), c.expected) << c.size;
        if (c.expected) {
            EXPECT_EQ(info.dwMajorVersion, 6u);
            EXPECT_EQ(info.dwMinorVersion, 1u);
            EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
        } else {
            EXPECT_EQ(info.dwMajorVersion, 0u) << "nothing written";
            EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
        }
    }
}

TEST_F(VersionTest, ReportsTheVersionSetUntilReset) {
    emu::SetVersion(10, 0, 19045);
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwBuildNumber, 19045u);
    emu::Reset();
    // The structure still holds 10.0 from the first call, so 6.1 shows that it was filled again.
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
}

TEST_F(VersionTest, InjectedFailureAnswersFalse) {
    ASSERT_TRUE(emu::FailCall(emu::Api::GetVersionExW, 1, E_FAIL));
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 0u);
    EXPECT_TRUE(GetVersionExW(&info)) << "the fault held for one call";
    // The failed call counts as well: one failure and one success make two.
    EXPECT_EQ(emu::CallCount(emu::Api::GetVersionExW), 2u);
}

}  // namespace
