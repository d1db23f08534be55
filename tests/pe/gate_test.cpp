// The version gate on a real loader: run with Wine set to report an older Windows, the DLL still
// loads and registers, and both objects answer "not supported".
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "check.h"
#include "minihost/host.h"
#include "minihost/objptr_client.h"
#include "minihost/plugin_image.h"
#include "minihost/resolver_client.h"
#include "support/result_codes.h"

int main(int argc, char** argv) {
    using testing_support::ERR_NOT_SUPPORTED;
    const std::string dll = argc > 1 ? argv[1] : "shell_libraries.dll";
    // A second argument of "supported" turns the expectations round, so the same calls check both
    // sides of the gate.
    const bool supported = argc > 2 && std::string(argv[2]) == "supported";

    OSVERSIONINFOW version = {};
    // GetVersionExW reads this size to tell which structure it was given, so it must be set first.
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    std::printf("Windows reports %lu.%lu\n", version.dwMajorVersion, version.dwMinorVersion);

    minihost::Host host;
    minihost::ImageEntryFn entry = pe_check::FindEntry(dll);
    if (entry == nullptr) return pe_check::Finish();
    int32_t result = -1;
    CHECK(host.Load(entry, &result) == 1);
    CHECK(result == 0);

    minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().back());
    CHECK(enumerator.Create() == 0);
    // This call comes before Init. On an unsupported system the version answer must win over the
    // complaint about missing initialisation.
    const int32_t without_input = enumerator.InitDone();
    CHECK(supported ? without_input != ERR_NOT_SUPPORTED : without_input == ERR_NOT_SUPPORTED);
    CHECK(enumerator.Init() == 0);
    enumerator.SetInput(u"{A302545D-DEFF-464b-ABE8-61C8648D939B}");
    // The comparison with `!=` passes when exactly one side is true: with supported false,
    // InitDone must answer ERR_NOT_SUPPORTED.
    CHECK((enumerator.InitDone() == ERR_NOT_SUPPORTED) != supported);
    enumerator.Close();
    enumerator.Destroy();

    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    CHECK(resolver.Create());
    CHECK((resolver.EnsureManager() == ERR_NOT_SUPPORTED) != supported);
    // Asked twice on purpose: a first refusal must not change the second answer.
    CHECK((resolver.EnsureManager() == ERR_NOT_SUPPORTED) != supported);
    CHECK(resolver.Dispose() == 0);
    CHECK(host.Traces().Count() == 0);  // an older system is no failure
    // Counted only after Destroy and Dispose, when neither object may still hold host memory.
    CHECK(host.GetHeap().Books().live_blocks == 0);
    pe_check::CheckNoProtocolFault(host);
    return pe_check::Finish();
}
