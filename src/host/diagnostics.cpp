#include "diagnostics.h"

#include <atomic>
#include <cstdio>

#include "kept_root.h"
#include "resolved_functions.h"

namespace plugin {
namespace {

using Sink = void (*)(const char* message);

constexpr int SEVERITY_COUNT = 3;
constexpr size_t MESSAGE_BUFFER_BYTES = 1024;

// Set without locks; racing writers all store the same value.
std::atomic<Sink> g_sinks[SEVERITY_COUNT] = {};

// The sinks hand the finished message to the host as a format with no arguments.
template <int32_t Level>
void TraceAtLevel(const char* message) {
    (void)CallHostTrace(KeptRoot(), Level, message);  // a trace the host does not take is lost
}

}  // namespace

Result CallHostTrace(HostRoot* root, int32_t level, const char* format, ...) {
    if (KeptRoot() == nullptr) return ERR_OPERATION_FAILED;
    va_list args;
    va_start(args, format);
    Result result = HostTrace(root, level, format, args);
    va_end(args);
    return result;
}

void ReportError(int severity, const char* format, ...) {
    if (severity < 0 || severity >= SEVERITY_COUNT) return;
    Sink sink = g_sinks[severity].load(std::memory_order_acquire);
    if (sink == nullptr) return;
    // A buffer per call: reports made at once on several threads never share one.
    char message[MESSAGE_BUFFER_BYTES];
    message[0] = '\0';
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    message[sizeof message - 1] = '\0';  // a runtime that stops at the bound may not terminate
    sink(message);
}

void InstallSinks() {
    g_sinks[0].store(&TraceAtLevel<500>, std::memory_order_release);
    g_sinks[1].store(&TraceAtLevel<400>, std::memory_order_release);
    g_sinks[2].store(&TraceAtLevel<300>, std::memory_order_release);
}

}  // namespace plugin
