// IShellFolder over one node (only EnumObjects is modelled) and its IEnumIDList.
#include "books/argument_rules.h"
#include "com/task_memory.h"
#include "node_object.h"
#include "shell_objects.h"

#include <algorithm>

namespace emu {
namespace detail {
namespace {

// Lists the children of one node: EnumObjects copies the node's child numbers into an enumerator,
// and Next turns each number into a fresh IDList through the same namespace. Folder and enumerator
// each hold a NamespacePtr, so the numbers and the node reference stay good while either object
// lives, and the enumerator can outlive its folder. Each enumerator has its own list and position,
// so two of them do not disturb each other. FolderNode goes the other way, from an interface
// pointer back to namespace and node.
const IID kShellFolderPrivateId = {0x6d5f3a11, 0x2b1e, 0x4c57, {0x9e, 0x11, 0x65, 0x6d, 0x75, 0x66, 0x6c, 0x64}};

// Hands out the children of one folder, each a fresh child IDList, in the folder's order.
class EnumIdList final : public ComObject<IEnumIDList, IID_IEnumIDList> {
public:
    // The numbers must belong to this very space: Next dereferences what Find returns for them
    // without a null test.
    EnumIdList(NamespacePtr space, std::vector<std::uint32_t> children)
        : ComObject("EnumIDList"), space_(std::move(space)), children_(std::move(children)) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG celt, PITEMID_CHILD* rgelt, ULONG* pceltFetched) override {
        Verdict verdict = Enter(Api::Next);
        See(Api::Next, Argument::ItemsRequested, celt);
        if (pceltFetched != nullptr) *pceltFetched = 0;
        // The count may be left out only when exactly one entry is asked for, since S_OK or
        // S_FALSE then tells the caller whether it came. A null count with celt 0 is refused too.
        if (rgelt == nullptr || (pceltFetched == nullptr && celt != 1)) return E_INVALIDARG;
        // Tested after the pointers, so a bad argument answers E_INVALIDARG even when a failure is
        // set.
        if (verdict.kind == Verdict::Fail) return verdict.result;
        ULONG batch = celt;
        // A cap of 0 means no limit. With a cap of 2, celt 5 and five children left, the call
        // hands out 2 and answers S_FALSE although 3 remain; the position is kept, so another call
        // goes on from there.
        ULONG cap = EnumBatchCap();
        if (cap != 0 && batch > cap) batch = cap;
        ULONG fetched = 0;
        while (fetched < batch && next_ < children_.size()) {
            PITEMID_CHILD child = space_->ChildIdList(*space_->Find(children_[next_]));
            if (child == nullptr) {
                // A failure is a COM error, with no entry valid: this batch is taken back whole and the
                // next call starts where this one did.
                for (ULONG i = 0; i < fetched; ++i) {
                    TaskFree(rgelt[i]);
                    rgelt[i] = nullptr;
                }
                // The position moved once per entry: starting at 3 with the third IDList failing,
                // it stands at 5 and goes back to 3. The caller's count is still the 0 set at the
                // start.
                next_ -= fetched;
                return E_OUTOFMEMORY;
            }
            rgelt[fetched++] = child;
            ++next_;
        }
        if (pceltFetched != nullptr) *pceltFetched = fetched;
        // A faulty shell extension's answers (SetEnumNextFault); the entries written stay the same.
        const EnumNextFault fault = EnumNextFaultSet();
        // Only a full batch is overstated: celt 4 with 4 fetched reports 5, and the fifth slot is
        // not written.
        if (fault == EnumNextFault::ReportsOneMore && fetched == celt && pceltFetched != nullptr) ++*pceltFetched;
        // The end of the list then shows only in a count of 0, no longer in the result.
        if (fault == EnumNextFault::AlwaysOk) return S_OK;
        return fetched == celt ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
        // Cannot wrap below zero, because next_ never passes the size. With 5 children and next_
        // at 3, Skip(4) moves to 5 and answers S_FALSE, while Skip(2) also moves to 5 but answers
        // S_OK.
        std::size_t left = children_.size() - next_;
        next_ += std::min<std::size_t>(celt, left);
        return celt <= left ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clone(IEnumIDList** ppenum) override {
        if (ppenum != nullptr) *ppenum = nullptr;
        return E_NOTIMPL;
    }

private:
    NamespacePtr space_;
    std::vector<std::uint32_t> children_;
    // Index into children_ of the next entry to hand out; equal to the size once the list is used
    // up.
    std::size_t next_ = 0;
};

class ShellFolder final : public NodeObject<IShellFolder, IID_IShellFolder, kShellFolderPrivateId> {
public:
    // The node is kept by reference, so it must be one of the nodes that space owns.
    ShellFolder(NamespacePtr space, const Node& node) : NodeObject("ShellFolder", std::move(space), node) {}

    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, PIDLIST_RELATIVE* ppidl,
                                               ULONG*) override {
        if (ppidl != nullptr) *ppidl = nullptr;
        return E_NOTIMPL;
    }

    // Library children count as folders; nothing in the model is hidden.
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenumIDList) override {
        Verdict verdict = Enter(Api::EnumObjects);
        See(Api::EnumObjects, Argument::Flags, grfFlags);
        See(Api::EnumObjects, Argument::Window, Nullness(hwnd));
        if (ppenumIDList == nullptr) return E_POINTER;
        *ppenumIDList = nullptr;
        if (verdict.kind == Verdict::Fail) return verdict.result;
        // Success without an enumerator: a caller has to test the pointer, not just FAILED.
        if (verdict.kind == Verdict::NullOutput) return S_FALSE;
        if (!Defined(grfFlags, kEnumObjectsFlags)) return E_INVALIDARG;
        std::vector<std::uint32_t> children;
        // Without SHCONTF_FOLDERS the list stays empty, yet the call still gives an enumerator and
        // S_OK; its first Next for one entry then answers S_FALSE.
        if ((grfFlags & SHCONTF_FOLDERS) != 0) children = space_->ChildrenOf(node_);
        *ppenumIDList = new EnumIdList(space_, std::move(children));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID, UINT*, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD* ppidlOut) override {
        if (ppidlOut != nullptr) *ppidlOut = nullptr;
        return E_NOTIMPL;
    }

};

}  // namespace

IShellFolder* NewShellFolder(NamespacePtr space, const Node& node) { return new ShellFolder(std::move(space), node); }

// On false, space and node are left as they were.
bool FolderNode(IShellFolder* folder, NamespacePtr* space, const Node** node) {
    return NodeBehind<ShellFolder>(folder, space, node);
}

}  // namespace detail
}  // namespace emu
