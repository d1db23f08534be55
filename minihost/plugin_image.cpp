/*
 * Finds the address at which the plug-in is entered, ready for Host::Load to call. On Windows it
 * comes from the loaded DLL's own headers; elsewhere it is a function linked into the program, and
 * both arguments are ignored.
 */
#include "plugin_image.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "loader.h"
#endif

namespace minihost {

#if defined(_WIN32)

ImageEntryFn FindPluginEntry(const std::string& dll_path, std::string* error) {
    // The module is not freed here, so the returned address stays valid.
    HMODULE module = LoadLibraryA(dll_path.c_str());
    if (module == nullptr) {
        if (error != nullptr) *error = "cannot load " + dll_path + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    const unsigned char* base = reinterpret_cast<const unsigned char*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || nt->Signature != IMAGE_NT_SIGNATURE ||
        nt->OptionalHeader.AddressOfEntryPoint == 0) {
        if (error != nullptr) *error = dll_path + " has no entry point";
        return nullptr;
    }
    // The header holds an offset from the load address: base 0x10000000 and offset 0x1200 give
    // 0x10001200.
    return reinterpret_cast<ImageEntryFn>(const_cast<unsigned char*>(base) +
                                          nt->OptionalHeader.AddressOfEntryPoint);
}

#else

ImageEntryFn FindPluginEntry(const std::string&, std::string*) {
    return reinterpret_cast<ImageEntryFn>(&emu::ImageEntry);
}

#endif

}  // namespace minihost
