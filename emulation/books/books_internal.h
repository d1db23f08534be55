// Private to the emulation: only files of emulation/ include it; others use its public headers.
// What the emulated calls use to keep the books: call counting with fault decisions, the task
// allocator's accounting, and the registry of live COM objects.
#pragma once

#include "emu_books.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace emu {
namespace detail {

// What a call should do, decided when it is counted.
struct Verdict {
    enum Kind { Proceed, Fail, NullOutput } kind;
    HRESULT result;  // for Fail
    bool proceed() const { return kind == Proceed; }
};
Verdict Enter(Api api);

// The batch cap of IEnumIDList::Next (0: none) and the reported version.
ULONG EnumBatchCap();
EnumNextFault EnumNextFaultSet();
struct Version {
    DWORD major, minor, build;
};
Version CurrentVersion();
// A fault set for GetDisplayName of this parsing name or this kind, or S_OK.
HRESULT DisplayNameFault(const std::u16string& parsing_name, SIGDN kind);

void ResetCounters();
// Everything Reset() puts back except the profile, which lives above the books.
void ResetBooks();

// The books of what callers pass and what they would write (arguments_seen.cpp, write_book.cpp).
// See() takes no lock and allocates nothing once the value is known: it runs on every call.
void See(Api api, Argument which, std::uint32_t value);
inline std::uint32_t Nullness(const void* pointer) { return pointer == nullptr ? kNull : kNotNull; }
void ResetArguments();
void RecordWrite(std::string text);
void CountUnbalancedUninitialize();
void ResetWrites();
// True when the shell's next IDList allocation is to fail (FailIdListAllocation).
bool IdListAllocationFails();

// Every emulated COM object: registered while alive, with its reference count. The registry is a
// list threaded through the objects themselves, so that registering costs no allocation.
class Tracked {
public:
    explicit Tracked(const char* kind);
    ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

protected:
    ULONG AddReference() { return ++references_; }
    ULONG DropReference() { return --references_; }

private:
    friend std::vector<LiveObject> emu::LiveObjects();
    const char* kind_;
    std::atomic<ULONG> references_{1};
    Tracked* previous_ = nullptr;  // neighbours in the registry, guarded by its lock
    Tracked* next_ = nullptr;
};

}  // namespace detail
}  // namespace emu
