// HostTrace: formats a narrow printf-style message, with the host's "%terr" directive for a
// result code, and keeps every trace it received.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "spin_lock.h"

namespace minihost {

struct TraceRecord {
    const void* root;
    int32_t level;
    std::string format;  // as the plug-in passed it
    std::string text;    // as the host formatted it
};

// The host's text for a result code in a "%terr" directive.
std::string ResultCodeText(int32_t code);

// Formats by printf rules, with "%terr" reading one 32-bit result code.
std::string FormatHostMessage(const char* format, va_list args);

class TraceLog {
public:
    void Add(TraceRecord record);
    std::vector<TraceRecord> Records() const;
    size_t Count() const;
    void Clear();

private:
    mutable SpinLock lock_;
    std::vector<TraceRecord> records_;
};

}  // namespace minihost
