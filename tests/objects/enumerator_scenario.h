// An enumerator driven through the mini host against the emulated shell, with every book checked
// at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minihost/objptr_client.h"
#include "support/emulated_books.h"
#include "support/loaded_plugin.h"

namespace testing_support {

constexpr int32_t ERR_OPERATION_FAILED = static_cast<int32_t>(0x80000040u);
constexpr int32_t ERR_NOT_SUPPORTED = static_cast<int32_t>(0x80000042u);
constexpr int32_t ERR_NOT_IMPLEMENTED = static_cast<int32_t>(0x80000043u);
constexpr int32_t ERR_END_OF_LIST = static_cast<int32_t>(0x80000056u);
constexpr int32_t ERR_BUFFER_SIZE = static_cast<int32_t>(0x8000005Cu);
constexpr int32_t ERR_NOT_INITIALIZED = static_cast<int32_t>(0x800000C2u);
constexpr int32_t ERR_INIT_FAILED = static_cast<int32_t>(0x800000C3u);

constexpr char16_t LIBRARIES_GUID[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";

class EnumeratorScenario : public LoadedPlugin {
protected:
    void SetUp() override {
        emu::Reset();
        emu::ResetCHeapCounts();
        LoadedPlugin::SetUp();
    }
    void TearDown() override {
        enumerator.reset();  // destroys the object if a test left it alive
        LoadedPlugin::TearDown();
        ExpectShellBooksBalanced();
    }

    minihost::ObjPtrClient& Make() {
        enumerator.reset(new minihost::ObjPtrClient(host, host.InterfaceRegistrations().at(0)));
        return *enumerator;
    }

    // Constructs, initialises, writes the input and finishes the initialisation.
    int32_t Start(const std::u16string& input) {
        minihost::ObjPtrClient& e = Make();
        EXPECT_EQ(e.Create(), 0);
        EXPECT_EQ(e.Init(), 0);
        EXPECT_TRUE(e.SetInput(input));
        return e.InitDone();
    }

    // Every path from the first Next to the end of the list.
    std::vector<std::u16string> Walk() {
        int32_t last = 0;
        std::vector<std::u16string> paths = enumerator->NextAll(&last);
        EXPECT_EQ(last, ERR_END_OF_LIST);
        return paths;
    }

    // Closes and destroys, as the host does at the end.
    void Finish() {
        EXPECT_EQ(enumerator->Close(), 0);
        EXPECT_EQ(enumerator->Destroy(), 0);
        enumerator.reset();
    }

    uint32_t State() {
        uint32_t size = 0, state = 0;
        EXPECT_EQ(enumerator->GetState(&size, &state, 4), 0);
        return state;
    }

    std::unique_ptr<minihost::ObjPtrClient> enumerator;
};

using Paths = std::vector<std::u16string>;

}  // namespace testing_support
