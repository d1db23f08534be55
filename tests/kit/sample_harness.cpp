// Runs the sample components of examples/ on the mini host, which stands where the host framework
// would: it loads the plug-in, makes the objects through the registered creator and class, and
// gives the samples its services. At the end it checks the books: every host block and string
// given back, no call outside the interface, and on linux every IDList freed.
//
//   kit_sample_harness DLL [OPTION...] lookup NAME...
//   kit_sample_harness DLL [OPTION...] list INPUT...
//
// --no-libraries (linux only): the emulated shell holds no library, as Wine's does.
// --fail-path-copy: the host fails every copy of a path into the output string (its SetText).
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "examples/list_component.h"
#include "examples/lookup_component.h"
#include "libfolders/check/text_utf8.h"
#include "minihost/host.h"
#include "minihost/objptr_client.h"
#include "minihost/plugin_image.h"
#include "minihost/resolver_client.h"

#if defined(_WIN32)
#include <windows.h>
#include <shlobj.h>
#else
#include "c_heap_books.h"
#include "emu_books.h"
#include "emu_machine.h"
#include "windows_emulated.h"
#endif

namespace {

// The host's side of SampleHost: the mini host and the objects made for the samples.
class HarnessHost {
public:
    explicit HarnessHost(minihost::Host& host) : host_(host) {
        services_.context = this;
        services_.free_block = &FreeBlock;
        services_.free_id_list = &FreeIdList;
        services_.create = &Create;
        services_.set_text = &SetText;
        services_.init_done = &InitDone;
        services_.next = &Next;
        services_.get_text = &GetText;
        services_.get_property = &GetProperty;
        services_.close = &Close;
    }
    const SampleHost* Services() const { return &services_; }
    size_t OpenObjects() const { return objects_.size(); }

private:
    static HarnessHost& Self(void* context) { return *static_cast<HarnessHost*>(context); }

    // The client of an object the harness made, or null.
    static minihost::ObjPtrClient* ClientOf(void* context, void* object) {
        HarnessHost& self = Self(context);
        auto made = self.objects_.find(object);
        return made == self.objects_.end() ? nullptr : made->second.get();
    }

    static void FreeBlock(void* context, void* block) { Self(context).host_.GetHeap().Free(block); }

    static void FreeIdList(void*, ShlibIdList id_list) { ILFree(id_list); }

    static ShlibResult Create(void* context, int32_t iid, int32_t plugin_id, void** object) {
        HarnessHost& self = Self(context);
        for (const minihost::InterfaceRegistration& registration : self.host_.InterfaceRegistrations()) {
            if (registration.iid != iid || registration.plugin_id != plugin_id) continue;
            auto client = std::make_unique<minihost::ObjPtrClient>(self.host_, registration);
            ShlibResult result = client->Create();
            if (result >= 0) result = client->Init();
            if (result < 0) return result;  // the client destroys what it made
            *object = client->Object();
            self.objects_[*object] = std::move(client);
            return SHLIB_OK;
        }
        return minihost::HOST_E_FAILED;
    }

    static ShlibResult SetText(void* context, void* object, uint32_t property, const ShlibChar* text) {
        minihost::ObjPtrClient* client = ClientOf(context, object);
        void* string = client == nullptr ? nullptr : client->StringAt(property);
        if (string == nullptr) return minihost::HOST_E_FAILED;
        minihost::Host::SetTextOf(string, std::u16string(reinterpret_cast<const char16_t*>(text)));
        return SHLIB_OK;
    }

    static ShlibResult InitDone(void* context, void* object) {
        minihost::ObjPtrClient* client = ClientOf(context, object);
        return client == nullptr ? minihost::HOST_E_FAILED : client->InitDone();
    }

    static ShlibResult Next(void* context, void* object) {
        minihost::ObjPtrClient* client = ClientOf(context, object);
        return client == nullptr ? minihost::HOST_E_FAILED : client->Next();
    }

    static ShlibResult GetText(void* context, void* object, uint32_t property, ShlibChar* buffer,
                               uint32_t units) {
        minihost::ObjPtrClient* client = ClientOf(context, object);
        void* string = client == nullptr ? nullptr : client->StringAt(property);
        if (string == nullptr || units == 0) return minihost::HOST_E_FAILED;
        const std::u16string text = minihost::Host::TextOf(string);
        const size_t copied = text.size() < units ? text.size() : units - 1;
        std::memcpy(buffer, text.data(), copied * sizeof(char16_t));
        buffer[copied] = 0;
        return SHLIB_OK;
    }

    static ShlibResult GetProperty(void* context, void* object, uint32_t property, void* buffer,
                                   uint32_t bytes, uint32_t* size) {
        minihost::ObjPtrClient* client = ClientOf(context, object);
        return client == nullptr ? minihost::HOST_E_FAILED : client->GetProperty(property, size, buffer, bytes);
    }

    static void Close(void* context, void* object) {
        minihost::ObjPtrClient* client = ClientOf(context, object);
        if (client == nullptr) return;
        client->Close();
        client->Destroy();
        Self(context).objects_.erase(object);
    }

    minihost::Host& host_;
    SampleHost services_;
    std::map<void*, std::unique_ptr<minihost::ObjPtrClient>> objects_;
};

// The books after the run; false (with a line each) when something was left or broken. The same
// books the plug-in's own tests end with.
bool BooksBalanced(minihost::Host& host, const HarnessHost& harness) {
    bool balanced = true;
    auto check = [&](bool holds, const char* what) {
        if (holds) return;
        std::printf("books: %s\n", what);
        balanced = false;
    };
    for (const minihost::ProtocolFault& fault : host.ProtocolFaults())
        check(false, ("protocol fault " + minihost::Describe(fault)).c_str());
    host.ClearProtocolFaults();
    const minihost::HeapBooks heap = host.GetHeap().Books();
    check(heap.live_blocks == 0 && heap.live_bytes == 0, "host blocks left");
    check(heap.bad_frees == 0, "a bad host free");
    check(host.LiveStrings() == 0, "StringObjects left open");
    check(harness.OpenObjects() == 0, "objects left open");
#if !defined(_WIN32)
    check(emu::LiveObjectCount() == 0, "COM objects left");
    const emu::TaskMemoryBooks task = emu::TaskMemory();
    check(task.blocks == 0 && task.idlists == 0, "task memory left");
    check(task.bad_frees == 0, "a bad task-memory free");
    check(emu::ComInitOutstanding() == 0, "COM initialisations left");
    check(emu::UnbalancedUninitializes() == 0, "CoUninitialize without an initialisation");
    check(emu::CHeap().live_blocks == 0, "C-heap blocks left");
    check(emu::Writes().empty(), "a write to the read-only profile");
#endif
    if (balanced) std::printf("books balanced\n");
    return balanced;
}

int Usage() {
    std::fprintf(stderr, "usage: kit_sample_harness DLL [--no-libraries] [--fail-path-copy] lookup|list TEXT...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int next = 1;
    if (argc - next < 2) return Usage();
    const std::string dll = argv[next++];
    minihost::Host host;
    for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
        if (std::strcmp(argv[next], "--fail-path-copy") == 0) {
            // The harness writes the input itself; the plug-in's only SetText is Next's copy.
            host.FailStringMethod(minihost::STR_SET_TEXT, minihost::HOST_E_FAILED);
#if !defined(_WIN32)
        } else if (std::strcmp(argv[next], "--no-libraries") == 0) {
            emu::UseProfile(emu::Profile{});
#endif
        } else {
            return Usage();
        }
    }
    if (argc - next < 1) return Usage();
    const std::string mode = argv[next++];
    if (mode != "lookup" && mode != "list") return Usage();

    std::string error;
    const minihost::ImageEntryFn entry = minihost::FindPluginEntry(dll, &error);
    int32_t registration = -1;
    if (entry == nullptr || host.Load(entry, &registration) != 1 || registration != 0) {
        std::fprintf(stderr, "kit_sample_harness: the plug-in did not load %s\n", error.c_str());
        return 1;
    }
    HarnessHost harness(host);
    int unexpected = 0;
    if (mode == "lookup") {
        // The host makes the resolver through the creator the plug-in registered, for the type
        // a component asks for.
        minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
        if (!resolver.Create(SHLIB_RESOLVER_TYPE)) {
            std::fprintf(stderr, "kit_sample_harness: the creator made no resolver\n");
            return 1;
        }
        for (; next < argc; ++next) {
            const std::u16string name = FromUtf8(argv[next]);
            unexpected |= LookupComponentRun(harness.Services(), resolver.Object(),
                                             reinterpret_cast<const ShlibChar*>(name.c_str()));
        }
        resolver.Dispose();
    } else {
        for (; next < argc; ++next) {
            const std::u16string input = FromUtf8(argv[next]);
            unexpected |= ListComponentRun(harness.Services(), reinterpret_cast<const ShlibChar*>(input.c_str()));
        }
    }
    std::fflush(stdout);
    const bool balanced = BooksBalanced(host, harness);
    std::fflush(stdout);
    return unexpected == 0 && balanced ? 0 : 1;
}
