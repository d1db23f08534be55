// Wine's development headers (8.0) stop short of the Windows 7 shell library interface. This
// wrapper, first on the clang-cl build's include path, takes Wine's shobjidl.h and adds what the
// plug-in uses of it, declared from the interface's documented form: the method order is the
// binary interface. Only the clang-cl build sees this file.
#pragma once

#include_next <shobjidl.h>

#if defined(__cplusplus) && !defined(__IShellLibrary_INTERFACE_DEFINED__)
#define __IShellLibrary_INTERFACE_DEFINED__

typedef enum LIBRARYFOLDERFILTER {
    LFF_FORCEFILESYSTEM = 1,
    LFF_STORAGEITEMS = 2,
    LFF_ALLITEMS = 3
} LIBRARYFOLDERFILTER;

typedef enum LIBRARYOPTIONFLAGS { LOF_DEFAULT = 0, LOF_PINNEDTONAVPANE = 1, LOF_MASK_ALL = 1 } LIBRARYOPTIONFLAGS;
typedef enum DEFAULTSAVEFOLDERTYPE { DSFT_DETECT = 1, DSFT_PRIVATE = 2, DSFT_PUBLIC = 3 } DEFAULTSAVEFOLDERTYPE;
typedef enum LIBRARYSAVEFLAGS { LSF_FAILIFTHERE = 0, LSF_OVERRIDEEXISTING = 1, LSF_MAKEUNIQUENAME = 2 } LIBRARYSAVEFLAGS;

// Wine's uuid library lacks these two as well; one copy of each ends in the image.
EXTERN_C __declspec(selectany) const IID IID_IShellLibrary = {
    0x11a66efa, 0x382e, 0x451a, {0x92, 0x34, 0x1e, 0x0e, 0x12, 0xef, 0x30, 0x85}};
EXTERN_C __declspec(selectany) const CLSID CLSID_ShellLibrary = {
    0xd9b3211d, 0xe57f, 0x4426, {0xaa, 0xef, 0x30, 0xa8, 0x06, 0xad, 0xd3, 0x97}};

MIDL_INTERFACE("11a66efa-382e-451a-9234-1e0e12ef3085")
IShellLibrary : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE LoadLibraryFromItem(IShellItem* library, DWORD mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE LoadLibraryFromKnownFolder(REFKNOWNFOLDERID library, DWORD mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddFolder(IShellItem* location) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFolder(IShellItem* location) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolders(LIBRARYFOLDERFILTER filter, REFIID riid, void** folders) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResolveFolder(IShellItem* folder, DWORD timeout, REFIID riid,
                                                    void** resolved) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE type, REFIID riid, void** folder) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE type, IShellItem* folder) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOptions(LIBRARYOPTIONFLAGS* options) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOptions(LIBRARYOPTIONFLAGS mask, LIBRARYOPTIONFLAGS options) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolderType(FOLDERTYPEID* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFolderType(REFFOLDERTYPEID type) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIcon(LPWSTR* icon) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIcon(LPCWSTR icon) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit() = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IShellItem* folder, LPCWSTR name, LIBRARYSAVEFLAGS flags,
                                           IShellItem** saved) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveInKnownFolder(REFKNOWNFOLDERID folder, LPCWSTR name,
                                                        LIBRARYSAVEFLAGS flags, IShellItem** saved) = 0;
};

// The SDK's inline helper: a library object, loaded from its item.
inline HRESULT SHLoadLibraryFromItem(IShellItem* item, DWORD mode, REFIID riid, void** result) {
    *result = nullptr;
    IShellLibrary* library = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary,
                                  reinterpret_cast<void**>(&library));
    if (SUCCEEDED(hr)) {
        hr = library->LoadLibraryFromItem(item, mode);
        if (SUCCEEDED(hr)) hr = library->QueryInterface(riid, result);
        library->Release();
    }
    return hr;
}

#endif
