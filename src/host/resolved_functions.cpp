#include "resolved_functions.h"

#include <atomic>

#include "host_calls.h"
#include "kept_root.h"

namespace plugin {
namespace {

// Looked up through the kept root on first use and kept from then on; a lookup that finds nothing
// is tried again next time. Racing lookups store the same value, so no lock is needed. Constant-
// initialised: nothing depends on the runtime's start-up order.
template <typename Fn>
class ResolvedFunction {
public:
    explicit constexpr ResolvedFunction(FunctionIds ids) : ids_(ids) {}

    Fn Get() {
        Fn function = function_.load(std::memory_order_acquire);
        if (function != nullptr) return function;
        HostRoot* root = KeptRoot();
        if (root == nullptr) return nullptr;
        void* found = nullptr;
        (void)RootResolveFunction(root, &found, ids_);  // only the function found counts
        if (found == nullptr) return nullptr;
        function = reinterpret_cast<Fn>(found);
        function_.store(function, std::memory_order_release);
        return function;
    }

private:
    const FunctionIds ids_;
    std::atomic<Fn> function_{nullptr};
};

ResolvedFunction<HostTraceFn> g_host_trace(HOST_TRACE_IDS);
ResolvedFunction<StringAssignFn> g_string_assign(STRING_ASSIGN_IDS);

}  // namespace

Result HostTrace(HostRoot* root, int32_t level, const char* format, va_list args) {
    HostTraceFn trace = g_host_trace.Get();
    return trace != nullptr ? trace(root, level, format, args) : ERR_OPERATION_FAILED;
}

StringAssignFn FoundStringAssign() { return g_string_assign.Get(); }

}  // namespace plugin
