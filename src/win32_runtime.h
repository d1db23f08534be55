// Windows calls that Windows XP lacks, found at run time so that the DLL loads on every 32-bit
// Windows from XP SP3 on. A function that is not there answers as that call's failure.
// Included by win32.h in Windows builds only; the names below replace the SDK's from here on.
#pragma once

namespace win32_runtime {

// HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND): the answer of a call the system does not have.
constexpr HRESULT E_CALL_NOT_PRESENT = static_cast<HRESULT>(0x8007007FL);

HRESULT SHGetKnownFolderIDList(REFKNOWNFOLDERID folder_id, DWORD flags, HANDLE token, PIDLIST_ABSOLUTE* id_list);
HRESULT SHGetKnownFolderItem(REFKNOWNFOLDERID folder_id, KNOWN_FOLDER_FLAG flags, HANDLE token, REFIID riid,
                             void** item);
HRESULT SHCreateItemFromIDList(PCIDLIST_ABSOLUTE id_list, REFIID riid, void** item);
HRESULT SHCreateItemFromRelativeName(IShellItem* parent, PCWSTR name, IBindCtx* context, REFIID riid,
                                     void** item);
HRESULT SHBindToObject(IShellFolder* parent, PCUIDLIST_RELATIVE id_list, IBindCtx* context, REFIID riid,
                       void** object);

// The C runtime's swscanf_s, or a stand-in that converts nothing (answers EOF).
using SwscanfS = int(__cdecl*)(const wchar_t* buffer, const wchar_t* format, ...);
SwscanfS FindSwscanfS();

}  // namespace win32_runtime

#if !defined(WIN32_RUNTIME_DEFINITIONS)
#define SHGetKnownFolderIDList ::win32_runtime::SHGetKnownFolderIDList
#define SHGetKnownFolderItem ::win32_runtime::SHGetKnownFolderItem
#define SHCreateItemFromIDList ::win32_runtime::SHCreateItemFromIDList
#define SHCreateItemFromRelativeName ::win32_runtime::SHCreateItemFromRelativeName
#define SHBindToObject ::win32_runtime::SHBindToObject
// mingw-w64 links msvcrt.dll, whose swscanf_s XP lacks; Visual Studio's runtime has its own.
#if !defined(_MSC_VER)
#define swscanf_s (::win32_runtime::FindSwscanfS())
#endif
#endif
