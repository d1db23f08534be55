// The mini host: one per process, as the real framework is. It hands out its root, serves the
// plug-in's calls on RootMethods, SystemTable and StringObject, records registrations and
// traces, keeps an accounted heap, and can be set to behave as a hostile host.
//
// It is never kinder than the real host: every argument that the interface fixes (lengths, code
// pages, flags, object types, the trailing constants, the SystemTable word a call comes through)
// is checked, and any other value is a protocol fault. A fault is booked with the operation, the
// argument and the value, and the operation answers HOST_E_PROTOCOL without doing anything, as a
// host that validates its callers would. Every call into the plug-in goes through a thunk that
// measures its stack discipline; a wrong figure is booked the same way.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "heap.h"
#include "host_abi.h"
#include "measured_call.h"
#include "spin_lock.h"
#include "string_object.h"
#include "trace_log.h"

namespace minihost {

// The 14 arguments of RootMethods::RegisterInterface, as captured.
struct InterfaceRegistration {
    const void* root;
    int32_t iid, plugin_id, arg3, arg4, arg5;
    const Entry* internal_table;
    int32_t internal_count;
    const Entry* external_table;
    int32_t external_count;
    const PropertyRow* property_table;
    int32_t property_count;
    int32_t data_size;
    int32_t arg13;
    size_t creators_before;  // creator registrations already made when this one came
};

// The 6 arguments of RootMethods::RegisterCreator.
struct CreatorRegistration {
    const void* root;
    int32_t type_id, plugin_id, arg3, arg4;
    CreatorFn creator;
};

enum class HostFunction { Trace, StringAssign };

// A call that broke the interface: which operation, which argument, and the value passed.
struct ProtocolFault {
    std::string operation;
    std::string argument;
    uint32_t value;
};
std::string Describe(const ProtocolFault& fault);

class Host {
public:
    Host();
    ~Host();  // ends the program (status 3) when protocol faults were left unexamined
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host of this process, or null.
    static Host* Current();

    RootObject* Root() { return &root_; }
    Table SystemTable() const;

    // Calls the image entry with reason 100 and this host's root; gives the entry's return
    // value and stores the int the entry wrote in *registration_result.
    // `root` gives another root object of this host (see AdoptRoot) in place of its own.
    int Load(ImageEntryFn entry, int32_t* registration_result, RootObject* root = nullptr);
    // Another root object with the same services, at another address: calls may name it too.
    void AdoptRoot(const RootObject* root);

    // Calls a plug-in entry of the host's caller-cleans convention through the measuring thunk;
    // `what` names the entry in a fault.
    template <typename R = int32_t, typename... Args>
    R CallPlugin(const char* what, Entry entry, Args... args) {
        const uint32_t words[] = {Word(args)..., 0};
        return FromWord<R>(CallMeasured(what, reinterpret_cast<uintptr_t>(entry), words, sizeof...(Args), CALLER_CLEANS));
    }

    // Protocol faults booked since the host was made (or cleared), in order. A program that
    // provokes faults on purpose clears them once it has looked at them.
    std::vector<ProtocolFault> ProtocolFaults() const;
    void ClearProtocolFaults();

    // SystemTable words that calls may come through besides the root's and the strings': the
    // word 1 of each object the host put its SystemTable into.
    void AdoptSystemWord(const void* word);
    void ForgetSystemWord(const void* word);

    // Registrations as captured (every call, in order).
    std::vector<InterfaceRegistration> InterfaceRegistrations() const;
    std::vector<CreatorRegistration> CreatorRegistrations() const;
    void SetRegisterInterfaceResult(int32_t result) { register_interface_result_ = result; }
    void SetRegisterCreatorResult(int32_t result) { register_creator_result_ = result; }

    // Function lookup: how often each was asked for, and leaving one unresolved for the next
    // `times` lookups (-1: for good).
    int ResolveCount(HostFunction function) const;
    void LeaveUnresolved(HostFunction function, int times = -1);

    Heap& GetHeap() { return heap_; }
    TraceLog& Traces() { return traces_; }

    // StringObjects: creating one outside the plug-in, reading and writing its text.
    StringObject* NewString();
    bool IsLiveString(const void* object) const;
    size_t LiveStrings() const;
    static std::u16string TextOf(const void* string_object);
    static void SetTextOf(void* string_object, const std::u16string& text);

    // How GetText copies out; the result used by PositiveResult and Failure.
    void SetCopyOut(CopyOut mode, int32_t result = 0);
    // Units that were not zero in GetText's buffer when the latest ShortUnterminated copy came in:
    // what such a copy leaves behind its text.
    uint32_t GetTextUnclearedUnits() const { return get_text_uncleared_.load(); }
    // The next `times` calls of a StringObject method position fail with `result` (-1: always).
    void FailStringMethod(int position, int32_t result, int times = -1);
    // Calls made on each StringObject method position.
    int StringCalls(int position) const;
    // CreateObject fails for the k-th call from now (0 cancels).
    void FailCreateObject(int k);

    // Entries of the host's tables, called by the plug-in.
    struct Calls;

private:
    friend struct Calls;

    // Calls through the measuring thunk and books a fault when the callee removed other than
    // `expected` bytes; gives what the callee left in the result register.
    uint32_t CallMeasured(const char* what, uintptr_t entry, const uint32_t* words, uint32_t count, int32_t expected);
    void AddFault(const char* operation, const char* argument, uint32_t value);
    bool IsSystemWord(const void* word) const;  // with the lock held
    bool IsRoot(const void* root) const;

    RootObject root_;
    Heap heap_;
    TraceLog traces_;

    mutable SpinLock lock_;
    std::vector<InterfaceRegistration> interface_registrations_;
    std::vector<CreatorRegistration> creator_registrations_;
    int32_t register_interface_result_ = 0;
    int32_t register_creator_result_ = 0;
    int resolve_counts_[2] = {0, 0};
    int unresolved_[2] = {0, 0};
    std::set<const void*> strings_;
    CopyOut copy_out_ = CopyOut::Normal;
    int32_t copy_out_result_ = 0;
    std::atomic<uint32_t> get_text_uncleared_{0};
    int string_calls_[STRING_METHOD_COUNT] = {};
    int string_failures_[STRING_METHOD_COUNT] = {};
    int32_t string_failure_results_[STRING_METHOD_COUNT] = {};
    int create_object_countdown_ = 0;
    std::vector<ProtocolFault> faults_;
    std::set<const void*> adopted_words_;
    std::set<const void*> adopted_roots_;
};

}  // namespace minihost
