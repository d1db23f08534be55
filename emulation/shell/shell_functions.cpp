// The shell's item functions: known folders, items from IDLists and relative names, binding to folders.
#include "books/argument_rules.h"
#include "books/books_internal.h"
#include "shell_objects.h"

using emu::Api;
using emu::Argument;
using emu::detail::Enter;
using emu::detail::Nullness;
using emu::detail::See;
using emu::detail::NamespacePtr;
using emu::detail::Node;
using emu::detail::Verdict;

namespace {

// The item for a node, as the interface asked for.
HRESULT ItemFor(const NamespacePtr& space, const Node& node, REFIID riid, void** ppv) {
    // Tested before anything is created; the caller's pointer is still the null that Start put
    // there.
    if (!node.has_item) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    IShellItem* item = emu::detail::NewShellItem(space, node);
    HRESULT hr = item->QueryInterface(riid, ppv);
    // Drops the reference from creation. After a successful QueryInterface the caller's reference
    // is the one left; after a failed one this destroys the item.
    item->Release();
    return hr;
}

// Common start of the calls with an interface output: the pointer check, then the fault.
bool Start(Api api, void** ppv, HRESULT* result) {
    // True means the call goes on; false means *result is already the final answer. Enter runs
    // before the pointer check, so a call with a null output passes through it too, but E_POINTER
    // wins over a set fault.
    Verdict verdict = Enter(api);
    if (ppv == nullptr) {
        *result = E_POINTER;
        return false;
    }
    *ppv = nullptr;
    // Fail brings its own result; another verdict that stops the call answers S_OK with the output
    // left null.
    if (verdict.proceed()) return true;
    *result = verdict.kind == Verdict::Fail ? verdict.result : S_OK;
    return false;
}

// The flags and token of the known-folder getters: recorded, and refused when Windows does not define them.
HRESULT CheckKnownFolderArguments(Api api, std::uint32_t flags, HANDLE token) {
    // Both arguments are recorded before either is judged, so a refused call still shows what was
    // passed.
    See(api, Argument::Flags, flags);
    See(api, Argument::Token, Nullness(token));
    if (!emu::detail::Defined(flags, emu::detail::kKnownFolderGetterFlags) || !emu::detail::TokenAccepted(token))
        return E_INVALIDARG;
    return S_OK;
}

// A creating or initialising flag is booked as a write; the call then goes on (the folder "exists").
void BookKnownFolderWrite(Api api, REFKNOWNFOLDERID rfid, std::uint32_t flags) {
    // Runs once the arguments are accepted but before the folder is looked up, so a refused call
    // books nothing while a lookup that fails afterwards stays booked. With both flags set the
    // text is the function's name, KF_FLAG_CREATE, KF_FLAG_INIT and the identifier, parted by
    // spaces.
    if ((flags & emu::detail::kKnownFolderWritingFlags) != 0) {
        std::string text = emu::ApiName(api);
        if ((flags & KF_FLAG_CREATE) != 0) text += " KF_FLAG_CREATE";
        if ((flags & KF_FLAG_INIT) != 0) text += " KF_FLAG_INIT";
        const std::u16string id = emu::detail::GuidText(rfid);
        text += ' ';
        text.append(id.begin(), id.end());  // GUID text is ASCII
        emu::detail::RecordWrite(std::move(text));
    }
}

// The emulation makes no bind contexts, so any that is passed is someone else's object.
HRESULT CheckBindContext(Api api, IBindCtx* pbc) {
    See(api, Argument::BindContext, Nullness(pbc));
    return pbc == nullptr ? S_OK : E_INVALIDARG;
}

}  // namespace

HRESULT STDAPICALLTYPE SHGetKnownFolderIDList(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE hToken,
                                              PIDLIST_ABSOLUTE* ppidl) {
    HRESULT hr;
    // Worked out before Start but returned after it: the arguments are recorded even when Start
    // ends the call, and the answers keep their order, first E_POINTER, then the fault, then
    // E_INVALIDARG.
    const HRESULT arguments = CheckKnownFolderArguments(Api::SHGetKnownFolderIDList, dwFlags, hToken);
    if (!Start(Api::SHGetKnownFolderIDList, reinterpret_cast<void**>(ppidl), &hr)) return hr;
    if (FAILED(arguments)) return arguments;
    BookKnownFolderWrite(Api::SHGetKnownFolderIDList, rfid, dwFlags);
    // One namespace is held for the whole call, so node stays valid even if another is installed
    // meanwhile.
    NamespacePtr space = emu::detail::CurrentNamespace();
    const Node* node = nullptr;
    hr = space->FindKnownFolder(rfid, dwFlags, &node);
    if (FAILED(hr)) return hr;
    *ppidl = space->AbsoluteIdList(*node);
    // The list is in task memory and becomes the caller's to free.
    return *ppidl != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDAPICALLTYPE SHGetKnownFolderItem(REFKNOWNFOLDERID rfid, KNOWN_FOLDER_FLAG flags, HANDLE hToken,
                                            REFIID riid, void** ppv) {
    HRESULT hr;
    const HRESULT arguments =
        CheckKnownFolderArguments(Api::SHGetKnownFolderItem, static_cast<std::uint32_t>(flags), hToken);
    if (!Start(Api::SHGetKnownFolderItem, ppv, &hr)) return hr;
    if (FAILED(arguments)) return arguments;
    BookKnownFolderWrite(Api::SHGetKnownFolderItem, rfid, static_cast<std::uint32_t>(flags));
    NamespacePtr space = emu::detail::CurrentNamespace();
    const Node* node = nullptr;
    hr = space->FindKnownFolder(rfid, static_cast<DWORD>(flags), &node);
    if (FAILED(hr)) return hr;
    // A node that was found can still fail here, where SHGetKnownFolderIDList would give its
    // IDList: has_item may be false, or the item may not offer riid.
    return ItemFor(space, *node, riid, ppv);
}

HRESULT STDAPICALLTYPE SHCreateItemFromIDList(PCIDLIST_ABSOLUTE pidl, REFIID riid, void** ppv) {
    HRESULT hr;
    if (!Start(Api::SHCreateItemFromIDList, ppv, &hr)) return hr;
    // Null is an error here, whereas SHBindToObject takes a null IDList to mean the starting
    // folder.
    if (pidl == nullptr) return E_INVALIDARG;
    NamespacePtr space = emu::detail::CurrentNamespace();
    // The chain is followed from the desktop of the current namespace, so an IDList made by an
    // earlier one gives null and E_INVALIDARG.
    const Node* node = space->Resolve(space->Desktop(), pidl);
    if (node == nullptr) return E_INVALIDARG;
    return ItemFor(space, *node, riid, ppv);
}

HRESULT STDAPICALLTYPE SHCreateItemFromRelativeName(IShellItem* psiParent, PCWSTR pszName, IBindCtx* pbc,
                                                    REFIID riid, void** ppv) {
    HRESULT hr;
    const HRESULT arguments = CheckBindContext(Api::SHCreateItemFromRelativeName, pbc);
    if (!Start(Api::SHCreateItemFromRelativeName, ppv, &hr)) return hr;
    if (FAILED(arguments)) return arguments;
    // Filled from the parent item, not from CurrentNamespace: the child is looked up in the
    // namespace the parent came from, even after another was installed.
    NamespacePtr space;
    const Node* parent = nullptr;
    // An empty name names no child: E_INVALIDARG, as Wine answers, rather than "not found".
    if (pszName == nullptr || *pszName == 0 || !emu::detail::ItemNode(psiParent, &space, &parent)) {
        return E_INVALIDARG;
    }
    const Node* child = space->ChildByName(*parent, pszName);
    if (child == nullptr) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return ItemFor(space, *child, riid, ppv);
}

HRESULT STDAPICALLTYPE SHBindToObject(IShellFolder* psf, PCUIDLIST_RELATIVE pidl, IBindCtx* pbc, REFIID riid,
                                      void** ppv) {
    HRESULT hr;
    const HRESULT arguments = CheckBindContext(Api::SHBindToObject, pbc);
    if (!Start(Api::SHBindToObject, ppv, &hr)) return hr;
    if (FAILED(arguments)) return arguments;
    NamespacePtr space;
    const Node* start = nullptr;
    // No folder means the desktop of the current namespace; a folder of ours brings its own
    // namespace, and the IDList must match that one.
    if (psf == nullptr) {
        space = emu::detail::CurrentNamespace();
        start = &space->Desktop();
    } else if (!emu::detail::FolderNode(psf, &space, &start)) {
        return E_INVALIDARG;
    }
    const Node* node = pidl == nullptr ? start : space->Resolve(*start, pidl);
    if (node == nullptr) return E_INVALIDARG;
    if (!node->has_item) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // Refused before a folder is made. A missing library file is reported ahead of this, whatever
    // interface was asked for.
    if (!(riid == IID_IShellFolder || riid == IID_IUnknown)) return E_NOINTERFACE;
    IShellFolder* folder = emu::detail::NewShellFolder(space, *node);
    hr = folder->QueryInterface(riid, ppv);
    // The same exchange of references as in ItemFor.
    folder->Release();
    return hr;
}
