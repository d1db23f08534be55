/* A DLL in the plug-in's place that answers the host's load call with success and registers
   nothing: libfolders.exe must say so, never fail on the registrations it looks for. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    (void)module;
    (void)reason;
    (void)reserved;
    return TRUE;
}
