/*
 * Gives a component its host services as a table of static functions, each of which finds its
 * HarnessHost again through the context pointer. Create files a client in objects_ under the
 * address of the object it made; later calls look it up there, and Close takes it out.
 * RunComponent makes one resolver, runs the component once per text, disposes of the resolver and
 * only then reads the books; these and the component's answers decide the exit status. LoadPlugin
 * has to come first, because the resolver is made through a creator the plug-in registers.
 */
#include "harness_host.h"

#include <cstdio>
#include <cstring>

#include "minihost/plugin_image.h"
#include "minihost/resolver_client.h"

#if defined(_WIN32)
#include <windows.h>
#include <shlobj.h>
#else
#include "c_heap_books.h"
#include "emu_books.h"
#include "windows_emulated.h"
#endif

namespace component_harness {

namespace {

std::string Hex(uint32_t value) {
    char text[16];
    // At most 2 + 8 characters and the terminator, so 16 is enough. Negative results arrive here
    // cast to unsigned: -2147467259 prints as 0x80004005.
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

// "0", or the code in hexadecimal, as the samples print it.
std::string ResultText(ShlibResult result) { return result == SHLIB_OK ? "0" : Hex(static_cast<uint32_t>(result)); }

}  // namespace

HarnessHost::HarnessHost(minihost::Host& host, bool trace) : host_(host), trace_(trace) {
    // The table points back at this very object, so it has to stay at its address for as long as a
    // component holds Services().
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

// The client of an object the harness made, or null: an object the host never made (or closed)
// is refused, and the books keep the call.
minihost::ObjPtrClient* HarnessHost::ClientOf(void* context, void* object) {
    HarnessHost& self = Self(context);
    auto made = self.objects_.find(object);
    if (made != self.objects_.end()) return made->second.client.get();
    // One such call is enough to fail BooksBalanced. Each service looks its object up here once; a
    // second lookup would count the same call twice.
    ++self.stray_object_calls_;
    return nullptr;
}

void HarnessHost::Trace(const char* call, void* object, const std::string& detail, const ShlibResult* result) const {
    if (!trace_) return;
    std::fflush(stdout);  // after what the component printed so far
    std::printf("host: %s", call);
    if (object != nullptr) {
        // Searches objects_ directly and not through ClientOf, so that tracing a stray call does
        // not count it again.
        auto made = objects_.find(object);
        if (made == objects_.end()) {
            std::printf(" of an object the host never made or had closed");
        } else {
            std::printf(" object %u", made->second.number);
        }
    }
    std::printf("%s", detail.c_str());
    if (result != nullptr) std::printf(": %s", ResultText(*result).c_str());
    std::printf("\n");
    std::fflush(stdout);
}

// The heap's books record a block it never gave (a bad free).
void HarnessHost::FreeBlock(void* context, void* block) {
    HarnessHost& self = Self(context);
    self.Trace("free_block", nullptr, "", nullptr);
    ++self.counts_.blocks_given_back;
    self.host_.GetHeap().Free(block);
}

void HarnessHost::FreeIdList(void* context, ShlibIdList id_list) {
    Self(context).Trace("free_id_list", nullptr, "", nullptr);
    ++Self(context).counts_.id_lists_given_back;
    // An id list goes back through the shell's ILFree, not the host heap, so one that is not given
    // back shows in the task-memory books and not in the heap's.
    ILFree(id_list);
}

ShlibResult HarnessHost::Create(void* context, int32_t iid, int32_t plugin_id, void** object) {
    HarnessHost& self = Self(context);
    const std::string ids = " iid " + std::to_string(iid) + ", plug-in " + std::to_string(plugin_id);
    ShlibResult result = minihost::HOST_E_FAILED;  // nothing registered under the two ids
    for (const minihost::InterfaceRegistration& registration : self.host_.InterfaceRegistrations()) {
        if (registration.iid != iid || registration.plugin_id != plugin_id) continue;
        auto client = std::make_unique<minihost::ObjPtrClient>(self.host_, registration);
        result = client->Create();
        if (result >= 0) result = client->Init();
        // A match that fails ends the search; a later registration under the same ids is not
        // tried. *object is then left as it was.
        if (result < 0) break;  // the client destroys what it made
        *object = client->Object();
        // The number is raised only here, so failed attempts leave no gap in the trace. The entry
        // must exist before Trace is called, which looks the number up in objects_.
        self.objects_[*object] = Made{std::move(client), ++self.counts_.objects_made};
        result = SHLIB_OK;
        self.Trace("create", *object, ids, &result);
        return result;
    }
    self.Trace("create", nullptr, ids, &result);
    return result;
}

ShlibResult HarnessHost::SetText(void* context, void* object, uint32_t property, const ShlibChar* text) {
    minihost::ObjPtrClient* client = ClientOf(context, object);
    void* string = client == nullptr ? nullptr : client->StringAt(property);
    ShlibResult result = minihost::HOST_E_FAILED;
    // Fails for a stray object, a property without a string, or a null text. The text must end in
    // a zero unit, as its length is found by looking for one.
    if (string != nullptr && text != nullptr) {
        minihost::Host::SetTextOf(string, std::u16string(reinterpret_cast<const char16_t*>(text)));
        result = SHLIB_OK;
    }
    Self(context).Trace("set_text", object, ", property " + Hex(property), &result);
    return result;
}

ShlibResult HarnessHost::InitDone(void* context, void* object) {
    minihost::ObjPtrClient* client = ClientOf(context, object);
    const ShlibResult result = client == nullptr ? minihost::HOST_E_FAILED : client->InitDone();
    Self(context).Trace("init_done", object, "", &result);
    return result;
}

ShlibResult HarnessHost::Next(void* context, void* object) {
    minihost::ObjPtrClient* client = ClientOf(context, object);
    // The client's answer is passed on unchanged, whereas Create turns any result of 0 or more
    // into SHLIB_OK.
    const ShlibResult result = client == nullptr ? minihost::HOST_E_FAILED : client->Next();
    Self(context).Trace("next", object, "", &result);
    return result;
}

ShlibResult HarnessHost::GetText(void* context, void* object, uint32_t property, ShlibChar* buffer,
                                 uint32_t units) {
    minihost::ObjPtrClient* client = ClientOf(context, object);
    void* string = client == nullptr ? nullptr : client->StringAt(property);
    ShlibResult result = minihost::HOST_E_FAILED;
    if (string != nullptr && buffer != nullptr && units != 0) {
        const std::u16string text = minihost::Host::TextOf(string);
        // units includes the terminator. A text of 5 fits whole into 6 units; with 5 units, 4 are
        // copied and the zero goes to index 4. A shortened text is answered with SHLIB_OK too.
        // Zero units are refused above, since units - 1 would wrap around.
        const size_t copied = text.size() < units ? text.size() : units - 1;
        std::memcpy(buffer, text.data(), copied * sizeof(char16_t));
        buffer[copied] = 0;
        result = SHLIB_OK;
    }
    Self(context).Trace("get_text", object, ", property " + Hex(property) + ", " + std::to_string(units) + " units",
                        &result);
    return result;
}

ShlibResult HarnessHost::GetProperty(void* context, void* object, uint32_t property, void* buffer,
                                     uint32_t bytes, uint32_t* size) {
    minihost::ObjPtrClient* client = ClientOf(context, object);
    // The client takes size before the buffer, the service after it. A null size is refused here,
    // while a null buffer is passed on to the client.
    const ShlibResult result = client == nullptr || size == nullptr ? minihost::HOST_E_FAILED
                                                                    : client->GetProperty(property, size, buffer, bytes);
    Self(context).Trace("get_property", object, ", property " + Hex(property) + ", " + std::to_string(bytes) + " bytes",
                        &result);
    return result;
}

void HarnessHost::Close(void* context, void* object) {
    HarnessHost& self = Self(context);
    // Traced before the entry is erased, while the object still has its number.
    self.Trace("close", object, "", nullptr);
    minihost::ObjPtrClient* client = ClientOf(context, object);
    if (client == nullptr) return;
    client->Close();
    client->Destroy();
    // Destroys the client as well, so it comes last. From here on the address counts as stray, and
    // a second Close on it is recorded.
    self.objects_.erase(object);
}

bool LoadPlugin(minihost::Host& host, const std::string& dll_path, const char* program) {
    std::string error;
    const minihost::ImageEntryFn entry = minihost::FindPluginEntry(dll_path, &error);
    int32_t registration = -1;
    // A null entry is caught before Load would be given it. Exactly one registration is accepted,
    // and registration starts at -1 so that a value never set counts as failure.
    if (entry == nullptr || host.Load(entry, &registration) != 1 || registration != 0) {
        std::fprintf(stderr, "%s: the plug-in did not load %s\n", program, error.c_str());
        return false;
    }
    return true;
}

bool TakeHostOption(minihost::Host& host, const std::string& option, bool* trace) {
    if (option == "--trace") {
        *trace = true;
    } else if (option == "--fail-path-copy") {
        // The component writes the input through the harness; the plug-in's only SetText is
        // Next's copy of a path.
        host.FailStringMethod(minihost::STR_SET_TEXT, minihost::HOST_E_FAILED);
    } else {
        return false;
    }
    return true;
}

// The same books the plug-in's own tests end with.
bool BooksBalanced(minihost::Host& host, const HarnessHost& harness) {
    bool balanced = true;
    auto check = [&](bool holds, const char* what) {
        if (holds) return;
        std::printf("books: %s\n", what);
        balanced = false;
    };
    for (const minihost::ProtocolFault& fault : host.ProtocolFaults())
        check(false, ("protocol fault " + minihost::Describe(fault)).c_str());
    // Already printed above; cleared so that a later look at the same host does not report them
    // again.
    host.ClearProtocolFaults();
    const minihost::HeapBooks heap = host.GetHeap().Books();
    check(heap.live_blocks == 0 && heap.live_bytes == 0, "host blocks left");
    check(heap.bad_frees == 0, "a bad host free");
    check(host.LiveStrings() == 0, "StringObjects left open");
    check(harness.OpenObjects() == 0, "objects left open");
    check(harness.StrayObjectCalls() == 0, "a call on an object the host never made or had closed");
#if !defined(_WIN32)
    // These books belong to the emulated shell and exist only off Windows, so a Windows run does
    // not check them.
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

int RunComponent(minihost::Host& host, SampleComponentRunFn run, const std::vector<std::u16string>& texts,
                 const char* program, bool trace) {
    HarnessHost harness(host, trace);
    unsigned runs = 0;
    unsigned nonzero = 0;
    {
        // The host makes the resolver through the creator the plug-in registered, for the type
        // a component asks for, and disposes of it on the same thread.
        minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
        if (!resolver.Create(SHLIB_RESOLVER_TYPE)) {
            std::fprintf(stderr, "%s: the creator made no resolver\n", program);
            return 1;
        }
        const std::vector<std::u16string> each = texts.empty() ? std::vector<std::u16string>{u""} : texts;
        for (const std::u16string& text : each) {
            ++runs;
            // A nonzero answer is only counted, and the remaining texts still run. All runs share
            // one harness and one resolver, so what any of them leaves behind shows in the books
            // at the end.
            if (run(harness.Services(), resolver.Object(), reinterpret_cast<const ShlibChar*>(text.c_str())) != 0)
                ++nonzero;
        }
        // Must come before the books are read, or what the resolver still holds would be reported
        // as left behind.
        resolver.Dispose();
    }
    std::fflush(stdout);
    const ServiceCounts& counts = harness.Counts();
    std::printf("harness: runs %u, answered nonzero %u; objects made %u, closed %u; given back: blocks %u, "
                "id lists %u\n",
                runs, nonzero, counts.objects_made,
                static_cast<unsigned>(counts.objects_made - harness.OpenObjects()), counts.blocks_given_back,
                counts.id_lists_given_back);
    const bool balanced = BooksBalanced(host, harness);
    std::fflush(stdout);
    // Both must hold: a run that answered nonzero gives 1 even when the books balance.
    return nonzero == 0 && balanced ? 0 : 1;
}

}  // namespace component_harness
