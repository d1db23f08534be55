// The host functions that RootMethods::ResolveFunction finds by id, each behind one typed call.
#pragma once

#include <cstdarg>

#include "host_interface.h"

namespace plugin {

// HostTrace(root, level, format, args): HostTrace's result, or ERR_OPERATION_FAILED when no root
// is kept or the host has no such function.
[[nodiscard]] Result HostTrace(HostRoot* root, int32_t level, const char* format, va_list args);

// The host's StringAssign: found through the kept root on first use and kept from then on; null
// while no root is kept or the host has none (the next call looks again).
[[nodiscard]] StringAssignFn FoundStringAssign();

// StringAssign(target, 0, 0xFFFF, text, 0, code page): the host copies the text into a wide text of
// its layout; ERR_OPERATION_FAILED when no root is kept or the host has no such function. Inline:
// every stored path is assigned once, and the arguments are pushed once.
//
// An assigner serves a run of assignments (a library's paths): the found function kept in the run
// from the first assignment that finds it, so the later ones make no lookup call of their own.
// While none is found, each assignment looks again, as StringAssign does: a run makes the same
// host calls, in the same order, as single calls would.
class StringAssigner {
public:
    [[nodiscard]] Result operator()(void* wide_text, uint32_t a, uint32_t limit, const WCHAR* text, uint32_t b,
                                    uint32_t code_page) {
        if (found_ == nullptr) found_ = FoundStringAssign();
        return found_ != nullptr ? found_(wide_text, a, limit, text, b, code_page) : ERR_OPERATION_FAILED;
    }

private:
    StringAssignFn found_ = nullptr;
};

}  // namespace plugin
