// Loads the real DLL the way a host does and makes the load call with reason 100.
#include <cstdint>
#include <cstdio>
#include <string>

#include "check.h"
#include "minihost/host.h"
#include "minihost/plugin_image.h"

int main(int argc, char** argv) {
    const std::string dll = argc > 1 ? argv[1] : "shell_libraries.dll";
    minihost::Host host;
    std::string error;
    minihost::ImageEntryFn entry = minihost::FindPluginEntry(dll, &error);
    CHECK(entry != nullptr);
    if (entry == nullptr) {
        std::printf("%s\n", error.c_str());
        return pe_check::Finish();
    }

    // The start-up code hands reason 100 to DllMain and its answer back unchanged.
    int32_t result = 12345;
    CHECK(host.Load(entry, &result) == 1);
    CHECK(result == 0);
    CHECK(host.CreatorRegistrations().size() == 1);
    CHECK(host.InterfaceRegistrations().size() == 1);
    if (host.InterfaceRegistrations().size() == 1) {
        const minihost::InterfaceRegistration reg = host.InterfaceRegistrations()[0];
        CHECK(reg.iid == 11 && reg.plugin_id == 4016 && reg.data_size == 40);
        CHECK(reg.internal_count == 12 && reg.external_count == 10 && reg.property_count == 20);
        CHECK(reg.creators_before == 1);
    }
    CHECK(host.Traces().Count() == 0);

    // A refused registration: result, return value and both traces.
    host.SetRegisterInterfaceResult(-7);
    CHECK(host.Load(entry, &result) == 0);
    CHECK(result == -7);
    const auto traces = host.Traces().Records();
    CHECK(traces.size() == 2);
    if (traces.size() == 2) {
        CHECK(traces[0].level == 200 && traces[0].text == "ObjPtr(IID_OBJPTR) registered [0xFFFFFFF9]");
        CHECK(traces[1].level == 300 && traces[1].text == "cannot register \"ObjPtr\" interface");
    }

    // Other reasons reach nothing of the host.
    int32_t untouched = 0x5A5A5A5A;
    CHECK(entry(host.Root(), 99, &untouched) == 1);
    CHECK(untouched == 0x5A5A5A5A);
    CHECK(host.InterfaceRegistrations().size() == 2);
    return pe_check::Finish();
}
