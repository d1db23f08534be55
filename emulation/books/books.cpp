// Call counts, faults, knobs and the registry of live COM objects.
#include "books_internal.h"
#include "text/text.h"

#include <array>
#include <mutex>

namespace emu {
namespace {

// Counts the emulated calls, decides which of them misbehave, and lists the COM objects that are
// alive. FailCall and NullOutputOnCall store a fault for an API; Enter then numbers each call and
// answers whether it proceeds, fails or gives a null output. The faults, the version and the
// object list each have their own lock. ResetBooks restores the defaults but leaves the object
// list alone.
constexpr std::size_t kApis = static_cast<std::size_t>(Api::Count);

// There is one slot per API, so a newly set fault replaces the previous one. Kind Proceed means
// that no fault is set.
struct Fault {
    detail::Verdict::Kind kind = detail::Verdict::Proceed;
    HRESULT result = S_OK;
    unsigned long first = 0;  // the call number (of CallCount) from which the fault holds
    unsigned times = 0;       // how many calls; kEveryCall for good
};

// Both lists are searched in the order of insertion, so the first entry for a name or kind wins
// over later ones.
struct DisplayNameFaults {
    std::vector<std::pair<std::u16string, HRESULT>> by_name;
    std::vector<std::pair<SIGDN, HRESULT>> by_kind;
};

std::array<std::atomic<unsigned long>, kApis> g_calls{};
std::mutex g_fault_mutex;
std::array<Fault, kApis> g_faults;
// Set (under the fault lock) once a fault was set for the API since the last Reset: calls of the
// others are counted without taking the lock.
std::array<std::atomic<bool>, kApis> g_armed{};
DisplayNameFaults g_name_faults;
std::atomic<ULONG> g_batch_cap{0};
std::atomic<EnumNextFault> g_enum_next_fault{EnumNextFault::None};
std::mutex g_version_mutex;
detail::Version g_version{6, 1, 7601};

std::mutex g_objects_mutex;
detail::Tracked* g_first_object = nullptr;
std::size_t g_object_count = 0;

bool HasResult(Api api) {
    return api != Api::CoUninitialize && api != Api::CoTaskMemFree && api != Api::ILFree;
}

bool HasNullableOutput(Api api) {
    switch (api) {
    case Api::SHGetKnownFolderIDList:
    case Api::SHGetKnownFolderItem:
    case Api::SHCreateItemFromIDList:
    case Api::SHCreateItemFromRelativeName:
    case Api::SHBindToObject:
    case Api::EnumObjects:
    case Api::GetFolders:
    case Api::GetItemAt:
    case Api::GetDisplayName:
    case Api::FindFolderFromIDList:
        return true;
    default:
        return false;
    }
}

bool SetFault(Api api, detail::Verdict::Kind kind, unsigned nth, HRESULT result, unsigned times) {
    if (nth == 0) return false;
    std::lock_guard<std::mutex> lock(g_fault_mutex);
    std::size_t index = static_cast<std::size_t>(api);
    // The stored first call is an absolute number: after 5 calls, nth 2 gives 7, and times 3
    // covers calls 7, 8 and 9.
    g_faults[index] = Fault{kind, result, g_calls[index].load() + nth, times};
    g_armed[index].store(true, std::memory_order_release);
    return true;
}

}  // namespace

namespace detail {

// An unarmed API only has its atomic counter raised. Once it is armed, counting and comparing
// happen under the fault lock, so the fault cannot be replaced between the two. The API stays
// armed after its fault has run out, until ResetBooks.
Verdict Enter(Api api) {
    std::size_t index = static_cast<std::size_t>(api);
    if (!g_armed[index].load(std::memory_order_acquire)) {
        ++g_calls[index];
        return Verdict{Verdict::Proceed, S_OK};
    }
    std::lock_guard<std::mutex> lock(g_fault_mutex);
    unsigned long number = ++g_calls[index];
    const Fault& fault = g_faults[index];
    if (fault.kind == Verdict::Proceed || number < fault.first) return Verdict{Verdict::Proceed, S_OK};
    // kEveryCall is 0 and needs its own test: the sum would equal first and end the fault at once.
    // With first 7 and times 3, call 10 proceeds again.
    if (fault.times != kEveryCall && number >= fault.first + fault.times) return Verdict{Verdict::Proceed, S_OK};
    return Verdict{fault.kind, fault.result};
}

ULONG EnumBatchCap() { return g_batch_cap.load(); }
EnumNextFault EnumNextFaultSet() { return g_enum_next_fault.load(); }

// The lock makes the three numbers come from the same SetVersion call.
Version CurrentVersion() {
    std::lock_guard<std::mutex> lock(g_version_mutex);
    return g_version;
}

// A fault on the kind takes precedence over one on the name.
HRESULT DisplayNameFault(const std::u16string& parsing_name, SIGDN kind) {
    std::lock_guard<std::mutex> lock(g_fault_mutex);
    for (const auto& entry : g_name_faults.by_kind)
        if (entry.first == kind) return entry.second;
    for (const auto& entry : g_name_faults.by_name)
        if (EqualFolded(entry.first, parsing_name)) return entry.second;
    return S_OK;
}

// Stored faults hold absolute call numbers, so zeroing the counts while one is set would postpone
// it; ResetBooks clears the faults first.
void ResetCounters() {
    for (auto& calls : g_calls) calls = 0;
}

// Links the object in at the head, so the list runs from newest to oldest.
Tracked::Tracked(const char* kind) : kind_(kind) {
    std::lock_guard<std::mutex> lock(g_objects_mutex);
    next_ = g_first_object;
    if (next_ != nullptr) next_->previous_ = this;
    g_first_object = this;
    ++g_object_count;
}

// Unlinks in constant time through both neighbours. An object without a previous one is the head,
// so the head moves on to its successor.
Tracked::~Tracked() {
    std::lock_guard<std::mutex> lock(g_objects_mutex);
    if (previous_ != nullptr) previous_->next_ = next_;
    else g_first_object = next_;
    if (next_ != nullptr) next_->previous_ = previous_;
    --g_object_count;
}

}  // namespace detail

const char* ApiName(Api api) {
    // Indexed by the enum's value, so the names must keep the order of Api; a new entry there
    // needs its name at the same position here.
    static const char* const names[kApis] = {
        "CoInitialize", "CoInitializeEx", "CoUninitialize", "CoCreateInstance", "CreateKnownFolderManager",
        "CreateShellLibrary", "CoTaskMemAlloc", "CoTaskMemRealloc", "CoTaskMemFree", "ILClone", "ILCombine",
        "ILFree", "SHGetKnownFolderIDList", "SHGetKnownFolderItem", "SHCreateItemFromIDList",
        "SHCreateItemFromRelativeName", "SHBindToObject", "EnumObjects", "Next", "LoadLibraryFromItem",
        "GetFolders", "GetCount", "GetItemAt", "GetDisplayName", "FindFolderFromIDList", "GetId",
        "GetVersionExW"};
    std::size_t index = static_cast<std::size_t>(api);
    return index < kApis ? names[index] : "?";
}

unsigned long CallCount(Api api) { return g_calls[static_cast<std::size_t>(api)].load(); }

bool FailCall(Api api, unsigned nth, HRESULT result, unsigned times) {
    if (!HasResult(api)) return false;
    return SetFault(api, detail::Verdict::Fail, nth, result, times);
}

// Shares the API's single slot with FailCall, so whichever was set last holds.
bool NullOutputOnCall(Api api, unsigned nth, unsigned times) {
    if (!HasNullableOutput(api)) return false;
    return SetFault(api, detail::Verdict::NullOutput, nth, S_OK, times);
}

void FailDisplayNameOf(const std::u16string& parsing_name, HRESULT result) {
    std::lock_guard<std::mutex> lock(g_fault_mutex);
    g_name_faults.by_name.emplace_back(parsing_name, result);
}

void FailDisplayNameKind(SIGDN kind, HRESULT result) {
    std::lock_guard<std::mutex> lock(g_fault_mutex);
    g_name_faults.by_kind.emplace_back(kind, result);
}

void FailKnownFolderManagerCreation(HRESULT result) {
    FailCall(Api::CreateKnownFolderManager, 1, result, kEveryCall);
}

void SetEnumBatchCap(ULONG cap) { g_batch_cap = cap; }
void SetEnumNextFault(EnumNextFault fault) { g_enum_next_fault = fault; }

void SetVersion(DWORD major, DWORD minor, DWORD build) {
    std::lock_guard<std::mutex> lock(g_version_mutex);
    g_version = detail::Version{major, minor, build};
}

// The fault lock is released before the other resets run, so it is not held together with the
// argument or version lock.
void detail::ResetBooks() {
    {
        std::lock_guard<std::mutex> lock(g_fault_mutex);
        g_faults = {};
        g_name_faults = {};
        for (auto& armed : g_armed) armed.store(false, std::memory_order_release);
    }
    detail::ResetCounters();
    detail::ResetArguments();
    detail::ResetWrites();
    g_batch_cap = 0;
    g_enum_next_fault = EnumNextFault::None;
    SetVersion(6, 1, 7601);
}

// Holding the lock keeps the objects in place during the walk, since their destructor needs it to
// unlink them. The reference counts change without this lock, so each is only a snapshot.
std::vector<LiveObject> LiveObjects() {
    std::lock_guard<std::mutex> lock(g_objects_mutex);
    std::vector<LiveObject> live;
    live.reserve(g_object_count);
    for (const detail::Tracked* object = g_first_object; object != nullptr; object = object->next_)
        live.push_back(LiveObject{object->kind_, object->references_.load()});
    return live;
}

std::size_t LiveObjectCount() {
    std::lock_guard<std::mutex> lock(g_objects_mutex);
    return g_object_count;
}

}  // namespace emu
