// The loader seam: the image entry of the plug-in as the C runtime's DLL start-up hands it on.
#pragma once

#include "win_types.h"

// The plug-in's own entry, called by the start-up code as on Windows.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

namespace emu {

// The image's entry point. The system's four notifications run the runtime's start-up or
// shut-down work around DllMain (a detach only after a successful attach); every other reason,
// such as the host's 100, goes to DllMain directly and its result comes back unchanged.
BOOL WINAPI ImageEntry(HINSTANCE module, DWORD reason, LPVOID reserved);

// How many times the runtime's start-up and shut-down work ran (process attach and detach).
struct RuntimeBooks {
    int process_attaches;
    int process_detaches;
};
RuntimeBooks GetRuntimeBooks();

}  // namespace emu
