// The fallible operations that the sweep fails one call at a time: every emulated shell and COM
// call that has a result, the Libraries folder giving no enumerator (as Windows does when there is
// nothing to list), the host heap, the plug-in's C heap, each StringObject method and the host's
// CreateObject.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emu_books.h"
#include "minihost/host.h"

namespace reliability {

enum class Source { Shell, NoEnumerator, HostHeap, CMalloc, CRealloc, StringMethod, CreateObject };

struct FaultPoint {
    Source source;
    emu::Api api = emu::Api::Count;  // for Shell
    int position = -1;               // for StringMethod
    std::string Name() const;
    bool IsShell(emu::Api which) const { return source == Source::Shell && api == which; }
    bool IsString(int which) const { return source == Source::StringMethod && position == which; }
};

std::vector<FaultPoint> AllFaultPoints();

// What a failing call answers.
constexpr HRESULT SHELL_FAILURE = E_OUTOFMEMORY;
constexpr int32_t HOST_FAILURE = minihost::HOST_E_FAILED;

// The call counts of every point at one moment.
struct CallSnapshot {
    unsigned long shell[static_cast<int>(emu::Api::Count)] = {};
    uint64_t host_allocations = 0;  // MemAlloc and MemRealloc together, as the heap fails them
    uint64_t host_refused = 0;
    unsigned long mallocs = 0, reallocs = 0;
    int string_calls[minihost::STRING_METHOD_COUNT] = {};
    unsigned long create_objects = 0;
};
CallSnapshot TakeSnapshot(minihost::Host& host);
unsigned long CallsBetween(const FaultPoint& point, const CallSnapshot& before, const CallSnapshot& after);

// Makes the k-th call of the point, counted from now, fail; Disarm takes a failure that was not
// reached back, so that the next run starts without it.
void Arm(const FaultPoint& point, unsigned long k, minihost::Host& host);
void Disarm(const FaultPoint& point);

}  // namespace reliability
