// The plug-in's whole initialisation: the host calls the image entry with reason 100.
#include "win32.h"

#include "host/diagnostics.h"
#include "host/kept_root.h"
#include "registration.h"

using namespace plugin;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason != LOAD_REASON) return TRUE;  // the system's notifications: nothing to do
    HostRoot* root = reinterpret_cast<HostRoot*>(module);
    KeepRoot(root);
    RegisterResolverCreator(root);
    Result result = RegisterObjPtr(root);
    *static_cast<int32_t*>(reserved) = result;
    if (result < 0) {
        (void)CallHostTrace(KeptRoot(), TRACE_LEVEL_ERROR, MSG_CANNOT_REGISTER);  // lost if it cannot be made
        return FALSE;
    }
    InstallSinks();
    return TRUE;
}
