// The shell's item functions: known folders, items from IDLists and relative names, binding to folders.
#include "books_internal.h"
#include "shell_objects.h"

using emu::Api;
using emu::detail::Enter;
using emu::detail::NamespacePtr;
using emu::detail::Node;
using emu::detail::Verdict;

namespace {

// The item for a node, as the interface asked for.
HRESULT ItemFor(const NamespacePtr& space, const Node& node, REFIID riid, void** ppv) {
    // A node without an item is refused before an object is made, and *ppv stays null as Start
    // left it.
    if (!node.has_item) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    IShellItem* item = emu::detail::NewShellItem(space, node);
    // NewShellItem's reference belongs to this function. On success QueryInterface adds the
    // caller's own, so the Release below leaves the item with one reference. When the interface is
    // refused, that Release drops the last one and the item goes away.
    HRESULT hr = item->QueryInterface(riid, ppv);
    item->Release();
    return hr;
}

// Common start of the calls with an interface output: the pointer check, then the fault.
bool Start(Api api, void** ppv, HRESULT* result) {
    // Enter comes before the pointer check, so a call with a null output passes through it too.
    Verdict verdict = Enter(api);
    if (ppv == nullptr) {
        *result = E_POINTER;
        return false;
    }
    *ppv = nullptr;
    // The output is cleared by now, so a stopped call leaves null behind. A verdict that neither
    // proceeds nor is Fail ends the call with S_OK and that null output, so S_OK alone doesn't
    // prove that an object came back.
    if (verdict.proceed()) return true;
    *result = verdict.kind == Verdict::Fail ? verdict.result : S_OK;
    return false;
}

}  // namespace

HRESULT STDAPICALLTYPE SHGetKnownFolderIDList(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE hToken,
                                              PIDLIST_ABSOLUTE* ppidl) {
    HRESULT hr;
    // The list pointer passes as void** only so that Start can check and clear it like an
    // interface output.
    if (!Start(Api::SHGetKnownFolderIDList, reinterpret_cast<void**>(ppidl), &hr)) return hr;
    NamespacePtr space = emu::detail::CurrentNamespace();
    const Node* node = nullptr;
    hr = space->FindKnownFolder(rfid, &node);
    if (FAILED(hr)) return hr;
    *ppidl = space->AbsoluteIdList(*node);
    // A null list is the one failure seen at this step, and it is reported as lack of memory.
    return *ppidl != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDAPICALLTYPE SHGetKnownFolderItem(REFKNOWNFOLDERID rfid, KNOWN_FOLDER_FLAG flags, HANDLE hToken,
                                            REFIID riid, void** ppv) {
    HRESULT hr;
    if (!Start(Api::SHGetKnownFolderItem, ppv, &hr)) return hr;
    NamespacePtr space = emu::detail::CurrentNamespace();
    const Node* node = nullptr;
    hr = space->FindKnownFolder(rfid, &node);
    if (FAILED(hr)) return hr;
    return ItemFor(space, *node, riid, ppv);
}

HRESULT STDAPICALLTYPE SHCreateItemFromIDList(PCIDLIST_ABSOLUTE pidl, REFIID riid, void** ppv) {
    HRESULT hr;
    if (!Start(Api::SHCreateItemFromIDList, ppv, &hr)) return hr;
    if (pidl == nullptr) return E_INVALIDARG;
    NamespacePtr space = emu::detail::CurrentNamespace();
    // An absolute list is resolved from the desktop; a list that leads to no node counts as a bad
    // argument, not as a missing file.
    const Node* node = space->Resolve(space->Desktop(), pidl);
    if (node == nullptr) return E_INVALIDARG;
    return ItemFor(space, *node, riid, ppv);
}

HRESULT STDAPICALLTYPE SHCreateItemFromRelativeName(IShellItem* psiParent, PCWSTR pszName, IBindCtx* pbc,
                                                    REFIID riid, void** ppv) {
    HRESULT hr;
    if (!Start(Api::SHCreateItemFromRelativeName, ppv, &hr)) return hr;
    NamespacePtr space;
    const Node* parent = nullptr;
    // The namespace comes from the parent item, not from CurrentNamespace, so parent and child
    // belong to the same one. An item that ItemNode doesn't know is refused.
    if (pszName == nullptr || !emu::detail::ItemNode(psiParent, &space, &parent)) return E_INVALIDARG;
    const Node* child = space->ChildByName(*parent, pszName);
    if (child == nullptr) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return ItemFor(space, *child, riid, ppv);
}

HRESULT STDAPICALLTYPE SHBindToObject(IShellFolder* psf, PCUIDLIST_RELATIVE pidl, IBindCtx* pbc, REFIID riid,
                                      void** ppv) {
    HRESULT hr;
    if (!Start(Api::SHBindToObject, ppv, &hr)) return hr;
    NamespacePtr space;
    const Node* start = nullptr;
    // Without a folder the list is taken from the current namespace's desktop; with one, from that
    // folder in its own namespace.
    if (psf == nullptr) {
        space = emu::detail::CurrentNamespace();
        start = &space->Desktop();
    } else if (!emu::detail::FolderNode(psf, &space, &start)) {
        return E_INVALIDARG;
    }
    // A null list binds to the starting folder itself.
    const Node* node = pidl == nullptr ? start : space->Resolve(*start, pidl);
    if (node == nullptr) return E_INVALIDARG;
    if (!node->has_item) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // The interface is checked before the folder is made, so a refused one costs no object.
    if (!(riid == IID_IShellFolder || riid == IID_IUnknown)) return E_NOINTERFACE;
    IShellFolder* folder = emu::detail::NewShellFolder(space, *node);
    hr = folder->QueryInterface(riid, ppv);
    folder->Release();
    return hr;
}
