// IKnownFolderManager (finding the known folder of an IDList, or by identifier) and IKnownFolder.
#include "com/com_object.h"
#include "com/task_memory.h"
#include "shell_objects.h"

#include <algorithm>
#include <vector>

namespace emu {
namespace detail {
namespace {

// Answers known-folder queries from the installed namespace. The manager looks an identifier up
// directly, or walks an IDList down from the desktop to a node and takes the known folder recorded
// for that node. Either way it hands out a small object that holds its own copy of the identifier
// and category, so the object needs nothing from the namespace afterwards.
class KnownFolder final : public ComObject<IKnownFolder, IID_IKnownFolder> {
public:
    explicit KnownFolder(const KnownFolderEntry& entry)
        : ComObject("KnownFolder"), id_(entry.id), category_(entry.category) {}

    HRESULT STDMETHODCALLTYPE GetId(KNOWNFOLDERID* pkfid) override {
        // Enter runs before the pointer check, so a call with a null pointer passes through it
        // too; E_POINTER still wins over a Fail verdict.
        Verdict verdict = Enter(Api::GetId);
        if (pkfid == nullptr) return E_POINTER;
        if (verdict.kind == Verdict::Fail) return verdict.result;
        *pkfid = id_;
        return S_OK;
    }

    // The category of the folder's definition; a folder the system's table lacks (one a recording
    // named) has none the emulation could tell.
    HRESULT STDMETHODCALLTYPE GetCategory(KF_CATEGORY* pCategory) override {
        if (pCategory == nullptr) return E_POINTER;
        if (category_ == kNoCategory) return E_NOTIMPL;
        *pCategory = category_;
        return S_OK;
    }
    // The calls without an emulation that would hand back an interface, a string or an IDList set
    // that pointer to null before failing, so a caller that releases or frees it regardless does
    // not act on an uninitialised value.
    HRESULT STDMETHODCALLTYPE GetShellItem(DWORD, REFIID, void** ppv) override {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPath(DWORD, LPWSTR* ppszPath) override {
        if (ppszPath != nullptr) *ppszPath = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetPath(DWORD, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDList(DWORD, PIDLIST_ABSOLUTE* ppidl) override {
        if (ppidl != nullptr) *ppidl = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetFolderType(FOLDERTYPEID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRedirectionCapabilities(KF_REDIRECTION_CAPABILITIES*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFolderDefinition(KNOWNFOLDER_DEFINITION*) override { return E_NOTIMPL; }

private:
    KNOWNFOLDERID id_;
    KF_CATEGORY category_;
};

// Holds no state of its own: each lookup asks for the current namespace again, so a manager made
// before a profile was installed answers from the new one.
class KnownFolderManager final : public ComObject<IKnownFolderManager, IID_IKnownFolderManager> {
public:
    KnownFolderManager() : ComObject("KnownFolderManager") {}

    HRESULT STDMETHODCALLTYPE FolderIdFromCsidl(int, KNOWNFOLDERID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FolderIdToCsidl(REFKNOWNFOLDERID, int*) override { return E_NOTIMPL; }
    // The identifiers of every folder the system defines, in one block of task memory.
    HRESULT STDMETHODCALLTYPE GetFolderIds(KNOWNFOLDERID** ppKFId, UINT* pCount) override {
        if (ppKFId == nullptr || pCount == nullptr) return E_POINTER;
        *ppKFId = nullptr;
        *pCount = 0;
        // Library folders that the version defines but whose file is absent come first, then the
        // folders that have a node. An identifier listed here can therefore still fail in
        // GetFolder.
        const std::vector<KNOWNFOLDERID> ids = CurrentNamespace()->KnownFolderIds();
        auto* block = static_cast<KNOWNFOLDERID*>(TaskAlloc(ids.size() * sizeof(KNOWNFOLDERID), BlockKind::Plain));
        // The outputs are filled in only after the copy, so on this failure the caller still sees
        // null and 0.
        if (block == nullptr) return E_OUTOFMEMORY;
        std::copy(ids.begin(), ids.end(), block);
        *ppKFId = block;
        *pCount = static_cast<UINT>(ids.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetFolder(REFKNOWNFOLDERID rfid, IKnownFolder** ppkf) override {
        if (ppkf == nullptr) return E_POINTER;
        *ppkf = nullptr;
        const KnownFolderEntry* entry = CurrentNamespace()->KnownFolderEntryOf(rfid);
        // Absent libraries and identifiers the system does not define end here alike, whereas
        // FindKnownFolder answers E_INVALIDARG for the latter.
        if (entry == nullptr) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *ppkf = new KnownFolder(*entry);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetFolderByName(LPCWSTR, IKnownFolder** ppkf) override {
        if (ppkf != nullptr) *ppkf = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterFolder(REFKNOWNFOLDERID, const KNOWNFOLDER_DEFINITION*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE UnregisterFolder(REFKNOWNFOLDERID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindFolderFromPath(LPCWSTR, FFFP_MODE, IKnownFolder** ppkf) override {
        if (ppkf != nullptr) *ppkf = nullptr;
        return E_NOTIMPL;
    }

    // The known folder whose IDList this is; E_FAIL for an IDList of no known folder.
    HRESULT STDMETHODCALLTYPE FindFolderFromIDList(PCIDLIST_ABSOLUTE pidl, IKnownFolder** ppkf) override {
        Verdict verdict = Enter(Api::FindFolderFromIDList);
        if (ppkf == nullptr) return E_POINTER;
        *ppkf = nullptr;
        if (verdict.kind == Verdict::Fail) return verdict.result;
        // This verdict reports success while *ppkf stays null, so it must come after the output is
        // cleared.
        if (verdict.kind == Verdict::NullOutput) return S_OK;
        if (pidl == nullptr) return E_INVALIDARG;
        // Held for the whole call because node and entry both point into this namespace.
        NamespacePtr space = CurrentNamespace();
        // Every item must carry this namespace's generation and be a child of the node before it,
        // so an IDList made under an earlier profile gives E_INVALIDARG. An empty IDList (first cb
        // 0) resolves to the desktop itself.
        const Node* node = space->Resolve(space->Desktop(), pidl);
        if (node == nullptr) return E_INVALIDARG;
        // Known folders with the same path share one node; the first one recorded is returned.
        const KnownFolderEntry* entry = space->KnownFolderOf(*node);
        if (entry == nullptr) return E_FAIL;
        *ppkf = new KnownFolder(*entry);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Redirect(REFKNOWNFOLDERID, HWND, KF_REDIRECT_FLAGS, LPCWSTR, UINT, const KNOWNFOLDERID*,
                                       LPWSTR* ppszError) override {
        if (ppszError != nullptr) *ppszError = nullptr;
        return E_NOTIMPL;
    }
};

}  // namespace

// The classes are local to this file, so other code obtains a manager through this function.
IKnownFolderManager* NewKnownFolderManager() { return new KnownFolderManager(); }

}  // namespace detail
}  // namespace emu
