// A mini host with the plug-in loaded into it, and the books every test ends with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "minihost/host.h"
#include "minihost/plugin_image.h"

namespace testing_support {

// Calls the image entry with reason 100 on the host's root.
inline int LoadPlugin(minihost::Host& host, int32_t* registration_result) {
    minihost::ImageEntryFn entry = minihost::FindPluginEntry("shell_libraries.dll", nullptr);
    return host.Load(entry, registration_result);
}

// No call broke the interface: every argument as fixed, every entry's stack discipline right.
inline void ExpectNoProtocolFault(minihost::Host& host) {
    const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
    std::string listed;
    for (const minihost::ProtocolFault& fault : faults) listed += "\n  " + minihost::Describe(fault);
    EXPECT_TRUE(faults.empty()) << "protocol faults:" << listed;
}

// The host heap holds no block of the plug-in's and saw no bad free; no string is left open; no
// call broke the interface.
inline void ExpectHostBooksBalanced(minihost::Host& host) {
    ExpectNoProtocolFault(host);
    const minihost::HeapBooks books = host.GetHeap().Books();
    EXPECT_EQ(books.live_blocks, 0u) << "host blocks left";
    EXPECT_EQ(books.live_bytes, 0u);
    EXPECT_EQ(books.bad_frees, 0u) << "double or foreign frees";
    EXPECT_EQ(host.LiveStrings(), 0u) << "StringObjects left open";
}

// A fixture whose test starts with the plug-in loaded and ends with balanced books.
class LoadedPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        int32_t result = -1;
        ASSERT_EQ(LoadPlugin(host, &result), 1);
        ASSERT_EQ(result, 0);
    }
    void TearDown() override { ExpectHostBooksBalanced(host); }

    minihost::Host host;
};

}  // namespace testing_support
