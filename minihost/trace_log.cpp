/*
 * Turns a printf-style format and its arguments into text, and keeps trace records under a spin
 * lock. FormatHostMessage walks the format, cuts out one directive at a time and lets
 * AppendConversion format it with snprintf. Both advance the same argument cursor, so arguments
 * are used up in the order of the directives. Formatting never touches the log or its lock.
 */
#include "trace_log.h"

#include <cstdio>
#include <cstring>

namespace minihost {
namespace {

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

// Appends one conversion (the directive "%...c") formatted with the next argument.
void AppendConversion(std::string& out, const std::string& directive, va_list& args) {
    // One conversion yields at most 511 characters; plain text between directives has no such
    // limit.
    char buffer[512];
    const char conversion = directive.back();
    const bool wide = directive.find("ll") != std::string::npos;
    int written = 0;
    switch (conversion) {
    case 'd':
    case 'i':
        written = wide ? snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, long long))
                       : snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, int));
        break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        written = wide ? snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, unsigned long long))
                       : snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, unsigned int));
        break;
    case 'c':
        written = snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, int));
        break;
    case 's': {
        const char* text = va_arg(args, const char*);
        written = snprintf(buffer, sizeof buffer, directive.c_str(), text != nullptr ? text : "(null)");
        break;
    }
    case 'p':
        written = snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, void*));
        break;
    case 'f':
    case 'e':
    case 'g':
        written = snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, double));
        break;
    default:
        // No argument is read here, so the next directive takes the one this might have named.
        out += directive;  // not a conversion the host knows: kept as written
        return;
    }
    // snprintf returns the length the full text would need: for 600, the 511 characters that fit
    // are appended. Zero or an error appends nothing.
    if (written > 0) out.append(buffer, written < static_cast<int>(sizeof buffer) ? written : sizeof buffer - 1);
}

}  // namespace

std::string ResultCodeText(int32_t code) {
    char buffer[32];
    // The unsigned cast shows a negative code by its bits: -1 gives 0xFFFFFFFF.
    snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned int>(code));
    return buffer;
}

std::string FormatHostMessage(const char* format, va_list args) {
    std::string out;
    va_list cursor;
    // The copy is a true va_list on every platform, which AppendConversion needs for its
    // reference; a va_list parameter may have decayed to a pointer.
    va_copy(cursor, args);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        // Tested before general parsing, which would take "%t" as an unknown directive and leave
        // "err" as text.
        if (std::strncmp(p + 1, "terr", 4) == 0) {
            out += ResultCodeText(va_arg(cursor, int32_t));
            // Lands on the last "r"; the loop's own step then passes it.
            p += 4;
            continue;
        }
        std::string directive = "%";
        const char* q = p + 1;
        while (IsFlag(*q)) directive += *q++;
        while (*q >= '0' && *q <= '9') directive += *q++;
        if (*q == '.') {
            directive += *q++;
            while (*q >= '0' && *q <= '9') directive += *q++;
        }
        while (*q == 'h' || *q == 'l' || *q == 'z') directive += *q++;
        // A format that ends inside a directive, such as "50%", keeps the piece as text. Leaving
        // the loop here stops it from stepping past the terminator.
        if (*q == '\0') {
            out += directive;
            break;
        }
        directive += *q;
        AppendConversion(out, directive, cursor);
        p = q;
    }
    va_end(cursor);
    return out;
}

void TraceLog::Add(TraceRecord record) {
    LockGuard guard(lock_);
    records_.push_back(std::move(record));
}

std::vector<TraceRecord> TraceLog::Records() const {
    LockGuard guard(lock_);
    // The copy is complete before the guard unlocks, so the caller can read it while others add
    // records.
    return records_;
}

size_t TraceLog::Count() const {
    LockGuard guard(lock_);
    return records_.size();
}

void TraceLog::Clear() {
    LockGuard guard(lock_);
    records_.clear();
}

}  // namespace minihost
