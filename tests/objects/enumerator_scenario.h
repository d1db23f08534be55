// An enumerator driven through the mini host against the emulated shell, with every book checked
// at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minihost/objptr_client.h"
#include "support/default_profile_paths.h"
#include "support/shell_scenario.h"

namespace testing_support {

class EnumeratorScenario : public ShellScenario {
protected:
    void TearDown() override {
        enumerator.reset();  // destroys the object if a test left it alive
        ShellScenario::TearDown();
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

}  // namespace testing_support
