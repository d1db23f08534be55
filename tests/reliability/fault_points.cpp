/*
 * Lists the operations that can be made to fail, counts their calls and switches one failure on or
 * off. AllFaultPoints yields the points; a snapshot on each side of a run gives CallsBetween the
 * number of calls, and so the range of k worth trying. Arm plants the k-th failure right after the
 * opening snapshot, and Disarm withdraws it after the closing one. The pending failure is held by
 * the emulation, the host or HostInterposer, so nothing is remembered here between calls.
 */
#include "fault_points.h"

#include "c_heap_books.h"
#include "host_interposer.h"

namespace reliability {
namespace {

// HostInterposer::Install wraps these same methods. A position added here without a wrapper there
// could be armed but would never fail, because only a wrapper runs the countdown.
constexpr int STRING_POSITIONS[] = {minihost::STR_GET_TEXT, minihost::STR_SET_TEXT, minihost::STR_GET_LENGTH,
                                    minihost::STR_SET_CODE_PAGE, minihost::STR_CLEAR_TEXT};

const char* StringMethodName(int position) {
    switch (position) {
    case minihost::STR_GET_TEXT: return "GetText";
    case minihost::STR_SET_TEXT: return "SetText";
    case minihost::STR_GET_LENGTH: return "GetLength";
    case minihost::STR_SET_CODE_PAGE: return "SetCodePage";
    case minihost::STR_CLEAR_TEXT: return "ClearText";
    }
    return "?";
}

// Calls that answer nothing cannot fail.
bool HasResult(emu::Api api) {
    return api != emu::Api::CoUninitialize && api != emu::Api::CoTaskMemFree && api != emu::Api::ILFree;
}

// The emulation forgets its faults only with everything else (its Reset installs the built-in
// profile again, which costs more than a run); a fault moved this far ahead is never reached.
constexpr unsigned NEVER = 0x7FFFFFFF;

}  // namespace

std::string FaultPoint::Name() const {
    switch (source) {
    case Source::Shell: return emu::ApiName(api);
    case Source::NoEnumerator: return "EnumObjects(no enumerator)";
    case Source::HostHeap: return "host MemAlloc/MemRealloc";
    case Source::CMalloc: return "malloc";
    case Source::CRealloc: return "realloc";
    case Source::StringMethod: return std::string("StringObject::") + StringMethodName(position);
    case Source::CreateObject: return "SystemTable::CreateObject";
    }
    return "?";
}

std::vector<FaultPoint> AllFaultPoints() {
    std::vector<FaultPoint> points;
    for (int i = 0; i < static_cast<int>(emu::Api::Count); ++i) {
        const emu::Api api = static_cast<emu::Api>(i);
        if (HasResult(api)) points.push_back({Source::Shell, api});
    }
    // EnumObjects is thus covered twice: as a Shell point it answers an error code, here it gives
    // a null output.
    points.push_back({Source::NoEnumerator});
    points.push_back({Source::HostHeap});
    points.push_back({Source::CMalloc});
    points.push_back({Source::CRealloc});
    // Count is only a filler: position is the third member, so the api before it has to be given.
    for (int position : STRING_POSITIONS) points.push_back({Source::StringMethod, emu::Api::Count, position});
    points.push_back({Source::CreateObject});
    return points;
}

CallSnapshot TakeSnapshot(minihost::Host& host) {
    CallSnapshot snapshot;
    for (int i = 0; i < static_cast<int>(emu::Api::Count); ++i)
        snapshot.shell[i] = emu::CallCount(static_cast<emu::Api>(i));
    const minihost::HeapBooks heap = host.GetHeap().Books();
    // FailAllocation numbers both kinds in one sequence: 5 allocations and 2 reallocations make 7
    // calls, so k runs from 1 to 7.
    snapshot.host_allocations = heap.alloc_calls + heap.realloc_calls;
    snapshot.host_refused = heap.failed_calls;
    const emu::CHeapBooks c_heap = emu::CHeap();
    snapshot.mallocs = c_heap.mallocs;
    snapshot.reallocs = c_heap.reallocs;
    for (int position : STRING_POSITIONS) snapshot.string_calls[position] = host.StringCalls(position);
    // This count restarts at HostInterposer::Install, so both snapshots of a run have to follow
    // the same Install.
    snapshot.create_objects = HostInterposer::CreateObjectCalls();
    return snapshot;
}

// Both snapshots must come from one run, the earlier first, as a count that went down would wrap
// round in the unsigned fields. With shell[i] at 12 before and 15 after, the answer is 3 and k may
// be 1, 2 or 3.
unsigned long CallsBetween(const FaultPoint& point, const CallSnapshot& before, const CallSnapshot& after) {
    switch (point.source) {
    case Source::Shell: {
        const int i = static_cast<int>(point.api);
        return after.shell[i] - before.shell[i];
    }
    case Source::NoEnumerator: {
        const int i = static_cast<int>(emu::Api::EnumObjects);
        return after.shell[i] - before.shell[i];
    }
    case Source::HostHeap: return static_cast<unsigned long>(after.host_allocations - before.host_allocations);
    case Source::CMalloc: return after.mallocs - before.mallocs;
    case Source::CRealloc: return after.reallocs - before.reallocs;
    case Source::StringMethod:
        return static_cast<unsigned long>(after.string_calls[point.position] - before.string_calls[point.position]);
    case Source::CreateObject: return after.create_objects - before.create_objects;
    }
    return 0;
}

// The smallest useful k is 1, the very next call. The largest is what CallsBetween gave for a
// fault-free run; beyond it the failure stays pending until Disarm.
void Arm(const FaultPoint& point, unsigned long k, minihost::Host& host) {
    const unsigned nth = static_cast<unsigned>(k);
    switch (point.source) {
    case Source::Shell: emu::FailCall(point.api, nth, SHELL_FAILURE); break;
    case Source::NoEnumerator: emu::NullOutputOnCall(emu::Api::EnumObjects, nth); break;
    case Source::HostHeap: host.GetHeap().FailAllocation(k); break;
    case Source::CMalloc: emu::FailMalloc(nth); break;
    case Source::CRealloc: emu::FailRealloc(nth); break;
    case Source::StringMethod: HostInterposer::FailStringCall(point.position, k, HOST_FAILURE); break;
    case Source::CreateObject: host.FailCreateObject(static_cast<int>(k)); break;
    }
}

void Disarm(const FaultPoint& point) {
    switch (point.source) {
    case Source::Shell: emu::FailCall(point.api, NEVER, SHELL_FAILURE); break;
    case Source::NoEnumerator: emu::NullOutputOnCall(emu::Api::EnumObjects, NEVER); break;
    case Source::StringMethod: HostInterposer::Disarm(); break;
    // The host heap and CreateObject belong to the host, which each run makes anew; the C heap's
    // failures are cancelled when its counts are reset.
    case Source::HostHeap:
    case Source::CMalloc:
    case Source::CRealloc:
    case Source::CreateObject: break;
    }
}

}  // namespace reliability
