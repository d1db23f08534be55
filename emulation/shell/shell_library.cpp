// IShellLibrary (loading a library item and listing its folders) and the IShellItemArray it returns.
#include "books/argument_rules.h"
#include "com/com_object.h"
#include "shell_objects.h"

#include <cstdio>

namespace emu {
namespace detail {
namespace {

// Holds one reference to each item, in order.
class ShellItemArray final : public ComObject<IShellItemArray, IID_IShellItemArray> {
public:
    ShellItemArray() : ComObject("ShellItemArray") {}
    ~ShellItemArray() override {
        for (IShellItem* item : items_) item->Release();
    }

    void Append(IShellItem* item) { items_.push_back(item); }  // takes the caller's reference

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void** ppvOut) override {
        if (ppvOut != nullptr) *ppvOut = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyStore(GETPROPERTYSTOREFLAGS, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(REFPROPERTYKEY, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributes(SIATTRIBFLAGS, SFGAOF, SFGAOF*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwNumItems) override {
        Verdict verdict = Enter(Api::GetCount);
        if (pdwNumItems == nullptr) return E_POINTER;
        *pdwNumItems = 0;
        if (verdict.kind == Verdict::Fail) return verdict.result;
        *pdwNumItems = static_cast<DWORD>(items_.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetItemAt(DWORD dwIndex, IShellItem** ppsi) override {
        Verdict verdict = Enter(Api::GetItemAt);
        if (ppsi == nullptr) return E_POINTER;
        *ppsi = nullptr;
        if (verdict.kind == Verdict::Fail) return verdict.result;
        if (verdict.kind == Verdict::NullOutput) return S_OK;
        if (dwIndex >= items_.size()) return E_FAIL;  // the documented answer for an index out of bounds
        *ppsi = items_[dwIndex];
        (*ppsi)->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumItems(IEnumShellItems** ppenumShellItems) override {
        if (ppenumShellItems != nullptr) *ppenumShellItems = nullptr;
        return E_NOTIMPL;
    }

private:
    std::vector<IShellItem*> items_;
};

bool PassesFilter(FolderKind kind, LIBRARYFOLDERFILTER filter) {
    switch (filter) {
    case LFF_FORCEFILESYSTEM: return kind == FolderKind::FileSystem;
    case LFF_STORAGEITEMS: return kind != FolderKind::Virtual;
    case LFF_ALLITEMS: return true;
    }
    return false;
}

class ShellLibrary final : public ComObject<IShellLibrary, IID_IShellLibrary> {
public:
    ShellLibrary() : ComObject("ShellLibrary") {}

    // The mode is checked as a storage mode: a bit of no STGM group is E_INVALIDARG; two values of one
    // group (an access field of 3, a sharing field above DENY_NONE, CREATE with CONVERT) are
    // STG_E_INVALIDFLAG, the storage functions' answer for a mode that is not one (chosen over
    // E_INVALIDARG: the bits are defined, their combination is not). The library files are read-only
    // to the caller, as a read-only .library-ms is on Windows: a mode that writes, creates or deletes is
    // booked as a write and answers E_ACCESSDENIED.
    HRESULT STDMETHODCALLTYPE LoadLibraryFromItem(IShellItem* psiLibrary, DWORD grfMode) override {
        Verdict verdict = Enter(Api::LoadLibraryFromItem);
        See(Api::LoadLibraryFromItem, Argument::Mode, grfMode);
        if (verdict.kind == Verdict::Fail) return verdict.result;
        if (!Defined(grfMode, kStgmDefined)) return E_INVALIDARG;
        if (!StgmGroupsValid(grfMode)) return STG_E_INVALIDFLAG;
        if (psiLibrary == nullptr) return E_INVALIDARG;
        NamespacePtr space;
        const Node* node = nullptr;
        if (!ItemNode(psiLibrary, &space, &node)) return E_INVALIDARG;
        if (StgmWrites(grfMode)) {
            char mode[16];
            std::snprintf(mode, sizeof mode, "0x%lX", static_cast<unsigned long>(grfMode));
            RecordWrite(std::string("LoadLibraryFromItem grfMode ") + mode + " " +
                        std::string(node->parsing.begin(), node->parsing.end()));
            return E_ACCESSDENIED;
        }
        if (node->kind != NodeKind::Library) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        if (!node->valid) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
        space_ = std::move(space);
        library_ = node;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE LoadLibraryFromKnownFolder(REFKNOWNFOLDERID, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddFolder(IShellItem*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveFolder(IShellItem*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetFolders(LIBRARYFOLDERFILTER lff, REFIID riid, void** ppv) override {
        Verdict verdict = Enter(Api::GetFolders);
        See(Api::GetFolders, Argument::Filter, static_cast<std::uint32_t>(lff));
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (verdict.kind == Verdict::Fail) return verdict.result;
        if (verdict.kind == Verdict::NullOutput) return S_OK;
        if (library_ == nullptr) return E_UNEXPECTED;
        if (lff != LFF_FORCEFILESYSTEM && lff != LFF_STORAGEITEMS && lff != LFF_ALLITEMS) return E_INVALIDARG;
        auto* folders = new ShellItemArray();
        for (std::uint32_t id : library_->folders) {
            const Node& folder = *space_->Find(id);
            if (PassesFilter(folder.storage, lff)) folders->Append(NewShellItem(space_, folder));
        }
        HRESULT hr = folders->QueryInterface(riid, ppv);
        folders->Release();
        if (FAILED(hr)) return hr;
        // A location that named nothing is a folder not returned: success, but not all of them.
        return library_->locations_dropped ? S_FALSE : S_OK;
    }

    HRESULT STDMETHODCALLTYPE ResolveFolder(IShellItem*, DWORD, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE, IShellItem*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOptions(LIBRARYOPTIONFLAGS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOptions(LIBRARYOPTIONFLAGS, LIBRARYOPTIONFLAGS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFolderType(FOLDERTYPEID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetFolderType(REFFOLDERTYPEID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIcon(LPWSTR* ppszIcon) override {
        if (ppszIcon != nullptr) *ppszIcon = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetIcon(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(IShellItem*, LPCWSTR, LIBRARYSAVEFLAGS, IShellItem** ppsiSavedTo) override {
        if (ppsiSavedTo != nullptr) *ppsiSavedTo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SaveInKnownFolder(REFKNOWNFOLDERID, LPCWSTR, LIBRARYSAVEFLAGS,
                                                IShellItem** ppsiSavedTo) override {
        if (ppsiSavedTo != nullptr) *ppsiSavedTo = nullptr;
        return E_NOTIMPL;
    }

private:
    NamespacePtr space_;
    const Node* library_ = nullptr;
};

}  // namespace

IShellLibrary* NewShellLibrary() { return new ShellLibrary(); }

}  // namespace detail
}  // namespace emu
