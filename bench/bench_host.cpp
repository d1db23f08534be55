/*
 * Keeps one process-wide host and takes the plug-in through its start in order: LoadPlugin fills
 * the host's registrations, EnumeratorClass hands out the first of them, and StartAllLibraries
 * sets up a client.
 */
#include "bench_host.h"

#include "minihost/plugin_image.h"

namespace bench {
namespace {

constexpr char16_t LIBRARIES_GUID[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";

}  // namespace

minihost::Host& TheHost() {
    static minihost::Host* host = new minihost::Host();  // never destroyed: the plug-in keeps its root
    return *host;
}

bool LoadPlugin(std::string* error) {
    minihost::ImageEntryFn entry = minihost::FindPluginEntry("shell_libraries.dll", error);
    if (entry == nullptr) return false;
    // Starts at -1 so that an entry which leaves it untouched fails the test for 0 below.
    int32_t registration = -1;
    if (TheHost().Load(entry, &registration) != 1 || registration != 0) {
        *error = "the plug-in did not register its enumerator class";
        return false;
    }
    if (TheHost().InterfaceRegistrations().empty()) {
        *error = "no class was registered";
        return false;
    }
    return true;
}

const minihost::InterfaceRegistration& EnumeratorClass() {
    static const minihost::InterfaceRegistration registration = TheHost().InterfaceRegistrations().at(0);
    return registration;
}

bool StartAllLibraries(minihost::ObjPtrClient* enumerator) {
    // The steps depend on their order, and the first that fails stops the rest.
    return enumerator->Create() == 0 && enumerator->Init() == 0 && enumerator->SetInput(LIBRARIES_GUID);
}

}  // namespace bench
