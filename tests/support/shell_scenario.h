// The plug-in loaded into a mini host over a freshly reset emulated shell; at the end every book
// of both is checked.
#pragma once

#include "support/emulated_books.h"
#include "support/loaded_plugin.h"
#include "support/result_codes.h"

namespace testing_support {

class ShellScenario : public LoadedPlugin {
protected:
    void SetUp() override {
        emu::Reset();
        emu::ResetCHeapCounts();
        LoadedPlugin::SetUp();
    }
    void TearDown() override {
        LoadedPlugin::TearDown();
        ExpectShellBooksBalanced();
    }
};

}  // namespace testing_support
