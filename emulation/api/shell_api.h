// The shell's functions: IDLists, known folders, items, binding, and the SDK's inline
// SHLoadLibraryFromItem.
#pragma once

#include "shell_interfaces.h"

// IDLists live in task memory. ILFree accepts null; ILCombine and ILClone give null when out of memory
// (ILCombine of one null argument clones the other).
PIDLIST_RELATIVE STDAPICALLTYPE ILClone(PCUIDLIST_RELATIVE pidl);
PIDLIST_ABSOLUTE STDAPICALLTYPE ILCombine(PCIDLIST_ABSOLUTE pidl1, PCUIDLIST_RELATIVE pidl2);
void STDAPICALLTYPE ILFree(PIDLIST_RELATIVE pidl);
PUIDLIST_RELATIVE STDAPICALLTYPE ILGetNext(PCUIDLIST_RELATIVE pidl);
UINT STDAPICALLTYPE ILGetSize(PCUIDLIST_RELATIVE pidl);
BOOL STDAPICALLTYPE ILIsEqual(PCIDLIST_ABSOLUTE pidl1, PCIDLIST_ABSOLUTE pidl2);

HRESULT STDAPICALLTYPE SHGetKnownFolderIDList(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE hToken,
                                              PIDLIST_ABSOLUTE* ppidl);
HRESULT STDAPICALLTYPE SHGetKnownFolderItem(REFKNOWNFOLDERID rfid, KNOWN_FOLDER_FLAG flags, HANDLE hToken,
                                            REFIID riid, void** ppv);
HRESULT STDAPICALLTYPE SHCreateItemFromIDList(PCIDLIST_ABSOLUTE pidl, REFIID riid, void** ppv);
HRESULT STDAPICALLTYPE SHCreateItemFromRelativeName(IShellItem* psiParent, PCWSTR pszName, IBindCtx* pbc,
                                                    REFIID riid, void** ppv);
HRESULT STDAPICALLTYPE SHBindToObject(IShellFolder* psf, PCUIDLIST_RELATIVE pidl, IBindCtx* pbc, REFIID riid,
                                      void** ppv);

// Opens a library item through a new shell library object, the way the SDK's inline helper does.
inline HRESULT SHLoadLibraryFromItem(IShellItem* psiLibrary, DWORD grfMode, REFIID riid, void** ppv) {
    *ppv = nullptr;
    IShellLibrary* plib = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary,
                                  reinterpret_cast<void**>(&plib));
    if (SUCCEEDED(hr)) {
        hr = plib->LoadLibraryFromItem(psiLibrary, grfMode);
        if (SUCCEEDED(hr)) {
            hr = plib->QueryInterface(riid, ppv);
        }
        plib->Release();
    }
    return hr;
}
