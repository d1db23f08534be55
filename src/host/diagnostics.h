// Failure reports to the host's trace function.
#pragma once

#include "host_interface.h"

namespace plugin {

// Trace levels.
constexpr int32_t TRACE_LEVEL_REGISTRATION = 200;
constexpr int32_t TRACE_LEVEL_ERROR = 300;

// The severity every message of the plug-in is reported at (its sink traces at level 300).
constexpr int REPORT_SEVERITY_ERROR = 2;

// Every message sent through ReportError starts with this module tag and a tab.
#define PLUGIN_MESSAGE_TAG "kovn\t"
constexpr const char MSG_MANAGER_FAILED[] = PLUGIN_MESSAGE_TAG "Failed to create known folder manager, error 0x%x";
constexpr const char MSG_CANNOT_ALLOCATE[] = PLUGIN_MESSAGE_TAG "Cannot allocate buffer";
constexpr const char MSG_CANNOT_REALLOCATE[] = PLUGIN_MESSAGE_TAG "Cannot reallocate buffer";
// Traced only when the host refuses the registration, with its answer.
constexpr const char MSG_REGISTRATION_REFUSED[] = "ObjPtr(IID_OBJPTR) registered [%terr]";
constexpr const char MSG_CANNOT_REGISTER[] = "cannot register \"ObjPtr\" interface";

// Hands level, format and arguments to HostTrace, looked up on first use through the kept root.
// Gives HostTrace's result, or ERR_OPERATION_FAILED when no root is kept or the lookup fails.
[[nodiscard]] Result CallHostTrace(HostRoot* root, int32_t level, const char* format, ...);

// Formats a message and gives it to the sink of its severity (0, 1 or 2); does nothing while
// the sinks are not installed or for any other severity.
void ReportError(int severity, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Installs the sinks of severities 0, 1 and 2 (trace levels 500, 400, 300).
void InstallSinks();

}  // namespace plugin
