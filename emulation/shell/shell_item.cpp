// IShellItem: one node of the namespace, with its display names.
#include "com/task_memory.h"
#include "node_object.h"
#include "shell_objects.h"
#include "text/text.h"

namespace emu {
namespace detail {
namespace {

// Answers for one node as a shell item: GetDisplayName gets its text from the namespace and hands
// it out as a task string, and GetParent makes a new item for the node above. The item keeps its
// namespace alive and refers to a node inside it, so it goes on naming the same node after another
// namespace is installed. NewShellItem makes items, and ItemNode finds the namespace and node
// again when a caller passes one back.
const IID kShellItemPrivateId = {0x6d5f3a10, 0x2b1e, 0x4c57, {0x9e, 0x11, 0x65, 0x6d, 0x75, 0x69, 0x74, 0x6d}};

class ShellItem final : public NodeObject<IShellItem, IID_IShellItem, kShellItemPrivateId> {
public:
    ShellItem(NamespacePtr space, const Node& node) : NodeObject("ShellItem", std::move(space), node) {}

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE GetParent(IShellItem** ppsi) override {
        if (ppsi == nullptr) return E_POINTER;
        *ppsi = nullptr;
        // The desktop is its own parent, so without this stop a caller climbing upwards would
        // never reach an end. From a child of the desktop the first call gives the desktop and the
        // second E_FAIL.
        if (node_.kind == NodeKind::Desktop) return E_FAIL;
        *ppsi = NewShellItem(space_, *space_->Find(node_.parent));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN sigdnName, LPWSTR* ppszName) override {
        Verdict verdict = Enter(Api::GetDisplayName);
        See(Api::GetDisplayName, Argument::NameKind, static_cast<std::uint32_t>(sigdnName));
        if (ppszName == nullptr) return E_POINTER;
        *ppszName = nullptr;
        if (verdict.kind == Verdict::Fail) return verdict.result;
        if (verdict.kind == Verdict::NullOutput) return S_OK;
        // Asked with the parsing name and the kind of name, so one kind can fail while others of
        // the same item succeed. It comes after the verdict for the whole call and before the
        // namespace's own answer.
        HRESULT fault = DisplayNameFault(node_.parsing, sigdnName);
        if (FAILED(fault)) return fault;
        std::u16string text;
        HRESULT hr = space_->DisplayName(node_, sigdnName, &text);
        if (FAILED(hr)) return hr;
        *ppszName = TaskString(text);
        // The caller owns the string and frees it as task memory.
        return *ppszName != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF, SFGAOF* psfgaoAttribs) override {
        if (psfgaoAttribs != nullptr) *psfgaoAttribs = 0;
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE Compare(IShellItem*, SICHINTF, int* piOrder) override {
        if (piOrder != nullptr) *piOrder = 0;
        return E_NOTIMPL;
    }

};

}  // namespace

// The new item's first reference goes to the caller, who must release it or pass it on.
IShellItem* NewShellItem(NamespacePtr space, const Node& node) { return new ShellItem(std::move(space), node); }

bool ItemNode(IShellItem* item, NamespacePtr* space, const Node** node) {
    return NodeBehind<ShellItem>(item, space, node);
}

}  // namespace detail
}  // namespace emu
