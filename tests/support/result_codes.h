// The plug-in's answers as the tests use them: one list for the whole host side
// (minihost/plugin_answers.h); the tests speak as the host does.
#pragma once

#include "minihost/plugin_answers.h"

namespace testing_support {
using namespace minihost::answers;
}  // namespace testing_support
