// The shell's COM interfaces that the plug-in calls, in the SDK's method order with its signatures.
// Methods the emulation does not model answer E_NOTIMPL.
#pragma once

#include "com_api.h"
#include "shell_types.h"

class IShellItem;
// Named only so that IShellItemArray::EnumItems can mention a pointer to it; calling through that
// pointer would need the full definition.
class IEnumShellItems;

// Declaration order fixes the vtable slots. IUnknown takes 0 to 2, so BindToHandler is slot 3 and
// Compare slot 7; a method added or moved here shifts those after it. There is no virtual
// destructor, so a holder gives an object up with Release, not delete.
class IShellItem : public IUnknown {
public:
    // Two identifiers with different jobs: bhid picks the handler, riid the interface wanted from
    // it.
    virtual HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx* pbc, REFGUID bhid, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetParent(IShellItem** ppsi) = 0;
    // The name is handed over in task memory, so the caller frees it with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN sigdnName, LPWSTR* ppszName) = 0;
    // S_OK means that every bit of the mask is set, S_FALSE that some are not. Both pass
    // SUCCEEDED, so test the returned bits: asking for two attributes of an item that has one
    // gives that one bit and S_FALSE.
    virtual HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF sfgaoMask, SFGAOF* psfgaoAttribs) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(IShellItem* psi, SICHINTF hint, int* piOrder) = 0;
};

class IShellItemArray : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx* pbc, REFGUID bhid, REFIID riid, void** ppvOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyStore(GETPROPERTYSTOREFLAGS flags, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(REFPROPERTYKEY keyType, REFIID riid,
                                                                 void** ppv) = 0;
    // AttribFlags decides how the items' attributes merge: with AND a bit survives only if all
    // items have it, with OR one item is enough.
    virtual HRESULT STDMETHODCALLTYPE GetAttributes(SIATTRIBFLAGS AttribFlags, SFGAOF sfgaoMask,
                                                    SFGAOF* psfgaoAttribs) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwNumItems) = 0;
    // Indexes run from 0 to GetCount's result less one. The item comes with a reference that the
    // caller releases.
    virtual HRESULT STDMETHODCALLTYPE GetItemAt(DWORD dwIndex, IShellItem** ppsi) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumItems(IEnumShellItems** ppenumShellItems) = 0;
};

class IEnumIDList : public IUnknown {
public:
    // Fills up to celt child IDLists (each the caller's, freed with ILFree). S_OK only when all celt
    // came; S_FALSE when fewer did (the end, or a shorter batch).
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, PITEMID_CHILD* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    // The copy starts at this enumerator's current position, and from then on the two advance
    // independently.
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumIDList** ppenum) = 0;
};
typedef IEnumIDList* LPENUMIDLIST;

// The IDLists here are relative to the folder they came from. A child from EnumObjects means
// nothing to another folder until it is joined to its parent's absolute list, as ILCombine does.
class IShellFolder : public IUnknown {
public:
    // pdwAttributes, when given, works both ways: the bits set on entry are the ones asked about,
    // so it must be initialised before the call.
    virtual HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName,
                                                       ULONG* pchEaten, PIDLIST_RELATIVE* ppidl,
                                                       ULONG* pdwAttributes) = 0;
    // S_FALSE can come with a null enumerator when there is nothing to list, so check the pointer
    // as well as SUCCEEDED.
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenumIDList) = 0;
    virtual HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE pidl, IBindCtx* pbc, REFIID riid,
                                                   void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE pidl, IBindCtx* pbc, REFIID riid,
                                                    void** ppv) = 0;
    // The order travels in the low 16 bits of a successful HRESULT, read as a signed short:
    // 0x0000FFFF is -1, so pidl1 sorts first, and 0 means equal.
    virtual HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM lParam, PCUIDLIST_RELATIVE pidl1,
                                                 PCUIDLIST_RELATIVE pidl2) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) = 0;
    // rgfInOut carries the question in and the answer out; the bits left are those that all cidl
    // items share.
    virtual HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT cidl, PCUITEMID_CHILD_ARRAY apidl,
                                                      SFGAOF* rgfInOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND hwndOwner, UINT cidl, PCUITEMID_CHILD_ARRAY apidl,
                                                    REFIID riid, UINT* rgfReserved, void** ppv) = 0;
    // STRRET can hold the name in several forms, one of them an offset into pidl itself, so
    // convert it while that pidl is still alive.
    virtual HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD pidl, SHGDNF uFlags, STRRET* pName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetNameOf(HWND hwnd, PCUITEMID_CHILD pidl, LPCWSTR pszName, SHGDNF uFlags,
                                                PITEMID_CHILD* ppidlOut) = 0;
};
typedef IShellFolder* LPSHELLFOLDER;

// One object holds one library: a Load method fills it before the getters have anything to report,
// and edits stay in the object until Commit or a Save method writes them. SHLoadLibraryFromItem
// follows this order and returns an interface of the loaded object.
class IShellLibrary : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE LoadLibraryFromItem(IShellItem* psiLibrary, DWORD grfMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE LoadLibraryFromKnownFolder(REFKNOWNFOLDERID kfidLibrary, DWORD grfMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddFolder(IShellItem* psiLocation) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFolder(IShellItem* psiLocation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolders(LIBRARYFOLDERFILTER lff, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResolveFolder(IShellItem* psiFolderToResolve, DWORD dwTimeout, REFIID riid,
                                                    void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE dsft, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE dsft, IShellItem* psi) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOptions(LIBRARYOPTIONFLAGS* plofOptions) = 0;
    // Only bits in lofMask change: mask 1 with options 0 clears the pinned flag, while mask 0
    // changes nothing.
    virtual HRESULT STDMETHODCALLTYPE SetOptions(LIBRARYOPTIONFLAGS lofMask, LIBRARYOPTIONFLAGS lofOptions) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolderType(FOLDERTYPEID* pftid) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFolderType(REFFOLDERTYPEID ftid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIcon(LPWSTR* ppszIcon) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIcon(LPCWSTR pszIcon) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit() = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IShellItem* psiFolderToSaveIn, LPCWSTR pszLibraryName,
                                           LIBRARYSAVEFLAGS lsf, IShellItem** ppsiSavedTo) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveInKnownFolder(REFKNOWNFOLDERID kfidToSaveIn, LPCWSTR pszLibraryName,
                                                        LIBRARYSAVEFLAGS lsf, IShellItem** ppsiSavedTo) = 0;
};

class IKnownFolder : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetId(KNOWNFOLDERID* pkfid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCategory(KF_CATEGORY* pCategory) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetShellItem(DWORD dwFlags, REFIID riid, void** ppv) = 0;
    // The path is task memory for the caller to free, whereas the list from GetIDList goes to
    // ILFree.
    virtual HRESULT STDMETHODCALLTYPE GetPath(DWORD dwFlags, LPWSTR* ppszPath) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPath(DWORD dwFlags, LPCWSTR pszPath) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDList(DWORD dwFlags, PIDLIST_ABSOLUTE* ppidl) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolderType(FOLDERTYPEID* pftid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRedirectionCapabilities(KF_REDIRECTION_CAPABILITIES* pCapabilities) = 0;
    // The structure itself is the caller's, but the strings it points to are separately allocated
    // and must be freed too.
    virtual HRESULT STDMETHODCALLTYPE GetFolderDefinition(KNOWNFOLDER_DEFINITION* pKFD) = 0;
};

class IKnownFolderManager : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE FolderIdFromCsidl(int nCsidl, KNOWNFOLDERID* pfid) = 0;
    virtual HRESULT STDMETHODCALLTYPE FolderIdToCsidl(REFKNOWNFOLDERID rfid, int* pnCsidl) = 0;
    // The identifiers arrive as one task-memory array of *pCount entries, released with a single
    // CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE GetFolderIds(KNOWNFOLDERID** ppKFId, UINT* pCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolder(REFKNOWNFOLDERID rfid, IKnownFolder** ppkf) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolderByName(LPCWSTR pszCanonicalName, IKnownFolder** ppkf) = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterFolder(REFKNOWNFOLDERID rfid, const KNOWNFOLDER_DEFINITION* pKFD) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnregisterFolder(REFKNOWNFOLDERID rfid) = 0;
    // The mode says whether only an exact path matches or the nearest known parent folder will do.
    virtual HRESULT STDMETHODCALLTYPE FindFolderFromPath(LPCWSTR pszPath, FFFP_MODE mode, IKnownFolder** ppkf) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFolderFromIDList(PCIDLIST_ABSOLUTE pidl, IKnownFolder** ppkf) = 0;
    // cFolders is the length of the pExclusion array.
    virtual HRESULT STDMETHODCALLTYPE Redirect(REFKNOWNFOLDERID rfid, HWND hwnd, KF_REDIRECT_FLAGS flags,
                                               LPCWSTR pszTargetPath, UINT cFolders,
                                               const KNOWNFOLDERID* pExclusion, LPWSTR* ppszError) = 0;
};
