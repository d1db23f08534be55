// The mini host: one per process, as the real framework is. It hands out its root, serves the
// plug-in's calls on RootMethods, SystemTable and StringObject, records registrations and
// traces, keeps an accounted heap, and can be set to behave as a hostile host.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "heap.h"
#include "host_abi.h"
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

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host of this process, or null.
    static Host* Current();

    RootObject* Root() { return &root_; }
    Table SystemTable() const;

    // Calls the image entry with reason 100 and this host's root; gives the entry's return
    // value and stores the int the entry wrote in *registration_result.
    int Load(ImageEntryFn entry, int32_t* registration_result);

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
    int string_calls_[STRING_METHOD_COUNT] = {};
    int string_failures_[STRING_METHOD_COUNT] = {};
    int32_t string_failure_results_[STRING_METHOD_COUNT] = {};
    int create_object_countdown_ = 0;
};

}  // namespace minihost
