// The host that runs a component of the kit (examples/sample_host.h): the mini host, which
// loads the plug-in as the host framework does and checks every call of the interface, gives
// the component its services, and at the end the books say whether the component gave back
// every host block, StringObject and object it got.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "examples/sample_host.h"
#include "minihost/host.h"
#include "minihost/objptr_client.h"

namespace component_harness {

// What the component asked of the host, for the summary line.
struct ServiceCounts {
    unsigned objects_made = 0;  // those closed are the ones no longer open
    unsigned blocks_given_back = 0;
    unsigned id_lists_given_back = 0;
};

// The host's side of SampleHost: the mini host and the objects made for the component.
class HarnessHost {
public:
    // trace: a line for each service the component calls, with what it answered.
    HarnessHost(minihost::Host& host, bool trace);
    const SampleHost* Services() const { return &services_; }
    size_t OpenObjects() const { return objects_.size(); }
    // Calls that named an object the host never made, or had closed already: the framework's
    // own host would use what is no object of its own.
    unsigned StrayObjectCalls() const { return stray_object_calls_; }
    const ServiceCounts& Counts() const { return counts_; }

private:
    struct Made {
        std::unique_ptr<minihost::ObjPtrClient> client;
        unsigned number;  // in the order made, from 1, for the trace
    };

    static HarnessHost& Self(void* context) { return *static_cast<HarnessHost*>(context); }
    static minihost::ObjPtrClient* ClientOf(void* context, void* object);
    // One trace line: the call, the object's number, what it answered.
    void Trace(const char* call, void* object, const std::string& detail, const ShlibResult* result) const;

    static void FreeBlock(void* context, void* block);
    static void FreeIdList(void* context, ShlibIdList id_list);
    static ShlibResult Create(void* context, int32_t iid, int32_t plugin_id, void** object);
    static ShlibResult SetText(void* context, void* object, uint32_t property, const ShlibChar* text);
    static ShlibResult InitDone(void* context, void* object);
    static ShlibResult Next(void* context, void* object);
    static ShlibResult GetText(void* context, void* object, uint32_t property, ShlibChar* buffer, uint32_t units);
    static ShlibResult GetProperty(void* context, void* object, uint32_t property, void* buffer, uint32_t bytes,
                                   uint32_t* size);
    static void Close(void* context, void* object);

    minihost::Host& host_;
    const bool trace_;
    SampleHost services_;
    ServiceCounts counts_;
    unsigned stray_object_calls_ = 0;
    std::map<void*, Made> objects_;
};

// Loads the plug-in through its image entry (the DLL at dll_path on Windows; linked in
// elsewhere); false with a line on stderr when it does not load and register.
bool LoadPlugin(minihost::Host& host, const std::string& dll_path, const char* program);

// The host's own options: --trace sets *trace; --fail-path-copy makes the host fail every copy
// of a path into the output string (its SetText). False for any other.
bool TakeHostOption(minihost::Host& host, const std::string& option, bool* trace);

// The books after a run; false (with a line each on stdout) when something was left or broken.
bool BooksBalanced(minihost::Host& host, const HarnessHost& harness);

// Runs the component once per text (once with an empty text when there is none) with one
// resolver made through the registered creator, disposes of the resolver, prints the summary and
// the books (and with trace, each service call). The program's exit status: 0 when every run
// answered 0 and the books balance.
int RunComponent(minihost::Host& host, SampleComponentRunFn run, const std::vector<std::u16string>& texts,
                 const char* program, bool trace);

}  // namespace component_harness
