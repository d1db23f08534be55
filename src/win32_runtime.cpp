// Finding the Vista and Windows 7 shell calls and swscanf_s at run time.
#define WIN32_RUNTIME_DEFINITIONS  // the names below are the wrappers themselves
#include "win32.h"

#include <atomic>
#include <cstdio>

namespace win32_runtime {
namespace {

// One cached lookup per function: constant-initialised, no destructor. Racing first calls
// store the same address.
struct Lookup {
    const wchar_t* module;
    const char* name;
    std::atomic<FARPROC> found;
    std::atomic<bool> done;
};

FARPROC Find(Lookup& lookup) {
    if (lookup.done.load(std::memory_order_acquire)) return lookup.found.load(std::memory_order_relaxed);
    // Both modules are imported by the DLL anyway (ILFree, _wcsicmp), so they are loaded.
    HMODULE module = GetModuleHandleW(lookup.module);
    FARPROC address = module != nullptr ? GetProcAddress(module, lookup.name) : nullptr;
    lookup.found.store(address, std::memory_order_relaxed);
    lookup.done.store(true, std::memory_order_release);
    return address;
}

template <typename Fn>
Fn FindAs(Lookup& lookup) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(Find(lookup)));
}

Lookup g_get_known_folder_id_list = {L"shell32.dll", "SHGetKnownFolderIDList", {nullptr}, {false}};
Lookup g_get_known_folder_item = {L"shell32.dll", "SHGetKnownFolderItem", {nullptr}, {false}};
Lookup g_create_item_from_id_list = {L"shell32.dll", "SHCreateItemFromIDList", {nullptr}, {false}};
Lookup g_create_item_from_relative_name = {L"shell32.dll", "SHCreateItemFromRelativeName", {nullptr}, {false}};
Lookup g_bind_to_object = {L"shell32.dll", "SHBindToObject", {nullptr}, {false}};
Lookup g_swscanf_s = {L"msvcrt.dll", "swscanf_s", {nullptr}, {false}};

int __cdecl NoSwscanfS(const wchar_t*, const wchar_t*, ...) { return EOF; }

// The call where the system has it; elsewhere its output is cleared and the answer is that the
// call is not there.
template <typename Fn, typename Out, typename... Args>
HRESULT CallFound(Lookup& lookup, Out* output, Args... args) {
    Fn call = FindAs<Fn>(lookup);
    if (call == nullptr) {
        *output = nullptr;
        return E_CALL_NOT_PRESENT;
    }
    return call(args...);
}

}  // namespace

HRESULT SHGetKnownFolderIDList(REFKNOWNFOLDERID folder_id, DWORD flags, HANDLE token, PIDLIST_ABSOLUTE* id_list) {
    return CallFound<HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PIDLIST_ABSOLUTE*)>(
        g_get_known_folder_id_list, id_list, folder_id, flags, token, id_list);
}

HRESULT SHGetKnownFolderItem(REFKNOWNFOLDERID folder_id, KNOWN_FOLDER_FLAG flags, HANDLE token, REFIID riid,
                             void** item) {
    return CallFound<HRESULT(WINAPI*)(REFKNOWNFOLDERID, KNOWN_FOLDER_FLAG, HANDLE, REFIID, void**)>(
        g_get_known_folder_item, item, folder_id, flags, token, riid, item);
}

HRESULT SHCreateItemFromIDList(PCIDLIST_ABSOLUTE id_list, REFIID riid, void** item) {
    return CallFound<HRESULT(WINAPI*)(PCIDLIST_ABSOLUTE, REFIID, void**)>(g_create_item_from_id_list, item,
                                                                         id_list, riid, item);
}

HRESULT SHCreateItemFromRelativeName(IShellItem* parent, PCWSTR name, IBindCtx* context, REFIID riid,
                                     void** item) {
    return CallFound<HRESULT(WINAPI*)(IShellItem*, PCWSTR, IBindCtx*, REFIID, void**)>(
        g_create_item_from_relative_name, item, parent, name, context, riid, item);
}

HRESULT SHBindToObject(IShellFolder* parent, PCUIDLIST_RELATIVE id_list, IBindCtx* context, REFIID riid,
                       void** object) {
    return CallFound<HRESULT(WINAPI*)(IShellFolder*, PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**)>(
        g_bind_to_object, object, parent, id_list, context, riid, object);
}

SwscanfS FindSwscanfS() {
    SwscanfS call = FindAs<SwscanfS>(g_swscanf_s);
    return call != nullptr ? call : &NoSwscanfS;
}

}  // namespace win32_runtime
