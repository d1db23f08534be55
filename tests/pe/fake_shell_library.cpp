/*
 * Fakes the COM side of a shell library and keeps a log of how a reader uses it. The factory makes
 * library objects, a library that has been opened hands out an item array, and the array hands out
 * the folder items it was given. The expected order is CreateInstance, LoadLibraryFromItem with
 * STGM_READ, GetFolders with LFF_STORAGEITEMS, then GetCount and GetItemAt. Libraries and arrays
 * write to one shared LibraryBook, which records calls and, separately, faults for calls a reader
 * should not make. A misstep usually gets a failure code as well as its fault, so a test can look
 * at either.
 */
#include "fake_shell_library.h"

#include <cstdio>

namespace pe_check {
namespace {

// Only a mode exactly equal to STGM_READ gets the name; any added flag turns it into a number, so
// STGM_READWRITE reads "mode 0x2".
std::string ModeName(DWORD mode) {
    if (mode == STGM_READ) return "STGM_READ";
    // The longest text is 7 characters of prefix, 8 hex digits and the terminator, 16 in all.
    char text[32];
    std::snprintf(text, sizeof text, "mode 0x%lX", static_cast<unsigned long>(mode));
    return text;
}

std::string FilterName(LIBRARYFOLDERFILTER filter) {
    switch (filter) {
        case LFF_FORCEFILESYSTEM: return "LFF_FORCEFILESYSTEM";
        case LFF_STORAGEITEMS: return "LFF_STORAGEITEMS";
        case LFF_ALLITEMS: return "LFF_ALLITEMS";
    }
    // Filters outside the switch end up here and are shown by number.
    return "filter " + std::to_string(static_cast<int>(filter));
}

// The reference counting and the booking that every fake object shares; it answers
// QueryInterface for IUnknown and its own interface, and books any other interface asked for.
template <typename Interface>
class Counted : public Interface {
public:
    // Paired with the destructor, this makes live_objects rise while an object is still referenced
    // and fall back once its last reference is released, so a leaked reference shows up as a count
    // that stays high.
    Counted(LibraryBook* book, REFIID iid) : book_(book), iid_(iid) { book_->live_objects++; }
    // Virtual because Release deletes through this base class, and the derived object must be
    // destroyed in full.
    virtual ~Counted() { book_->live_objects--; }
    // A copy would bypass the counting constructor yet still lower live_objects when destroyed,
    // and would duplicate the reference count.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // Asking for an unsupported interface is legitimate in COM, so it is booked as a call but
        // not as a fault.
        if (riid != IID_IUnknown && riid != iid_) {
            book_->Call("QueryInterface " + InterfaceName(riid));
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied to a local because the member no longer exists after delete this.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    // A call that no reader of a library makes: booked as a call and as a fault, and refused.
    HRESULT Refuse(const char* method, void** out = nullptr) {
        // Clearing the result keeps a caller that ignores the error from using a stale pointer.
        // Methods that pass no pointer leave their caller's argument untouched.
        if (out != nullptr) *out = nullptr;
        book_->Call(method);
        book_->Fault(std::string(method) + " is no reader's call");
        return E_NOTIMPL;
    }

    // Borrowed, and written to even by the destructor, so the book must outlive every object that
    // uses it.
    LibraryBook* book_;

private:
    const IID iid_;
    ULONG references_ = 1;  // the creator's
};

// The storage locations of one library, as GetFolders hands them out.
class FakeItemArray final : public Counted<IShellItemArray> {
public:
    FakeItemArray(LibraryBook* book, const std::vector<IShellItem*>& folders)
        : Counted(book, IID_IShellItemArray), folders_(folders) {}

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* count) override {
        book_->Call("GetCount");
        if (count == nullptr) {
            book_->Fault("GetCount without a count");
            return E_POINTER;
        }
        *count = static_cast<DWORD>(folders_.size());
        return S_OK;
    }
    // With three folders, indexes 0 to 2 succeed and 3 is a fault that leaves a null item. A
    // returned item carries an added reference, which the caller must release.
    HRESULT STDMETHODCALLTYPE GetItemAt(DWORD index, IShellItem** item) override {
        book_->Call("GetItemAt " + std::to_string(index));
        if (item == nullptr) {
            book_->Fault("GetItemAt without an out-pointer");
            return E_POINTER;
        }
        *item = nullptr;
        if (index >= folders_.size()) {
            book_->Fault("GetItemAt past the count");
            return E_INVALIDARG;
        }
        *item = folders_[index];
        (*item)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void** out) override {
        return Refuse("IShellItemArray::BindToHandler", out);
    }
    HRESULT STDMETHODCALLTYPE GetPropertyStore(GETPROPERTYSTOREFLAGS, REFIID, void** out) override {
        return Refuse("IShellItemArray::GetPropertyStore", out);
    }
    HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(REFPROPERTYKEY, REFIID, void** out) override {
        return Refuse("IShellItemArray::GetPropertyDescriptionList", out);
    }
    HRESULT STDMETHODCALLTYPE GetAttributes(SIATTRIBFLAGS, SFGAOF, SFGAOF*) override {
        return Refuse("IShellItemArray::GetAttributes");
    }
    HRESULT STDMETHODCALLTYPE EnumItems(IEnumShellItems** out) override {
        return Refuse("IShellItemArray::EnumItems", reinterpret_cast<void**>(out));
    }

private:
    // A reference to the caller's vector, which must outlive the array. Nothing here points to the
    // library, so the array stays usable after the library is released.
    const std::vector<IShellItem*>& folders_;
};

// One library object. It opens only for reading (a write mode is refused, as on a library file
// that cannot be written) and lists its locations only once it is open.
class FakeShellLibrary final : public Counted<IShellLibrary> {
public:
    FakeShellLibrary(LibraryBook* book, const std::vector<IShellItem*>& folders)
        : Counted(book, IID_IShellLibrary), folders_(folders) {}

    HRESULT STDMETHODCALLTYPE LoadLibraryFromItem(IShellItem* item, DWORD mode) override {
        book_->Call("LoadLibraryFromItem " + ModeName(mode));
        if (item == nullptr) {
            book_->Fault("LoadLibraryFromItem without an item");
            return E_INVALIDARG;
        }
        LPWSTR name = nullptr;
        // The name is noted before the mode is checked, so loaded_items also lists items whose
        // opening is then refused. An item that gives no name adds no entry.
        if (SUCCEEDED(item->GetDisplayName(SIGDN_DESKTOPABSOLUTEPARSING, &name)) && name != nullptr)
            book_->loaded_items.push_back(reinterpret_cast<const char16_t*>(name));
        // Freed outside the condition so that each path is covered; CoTaskMemFree accepts null.
        CoTaskMemFree(name);
        // A second load is booked as a fault but not refused: with STGM_READ it still returns
        // S_OK.
        if (loaded_) book_->Fault("LoadLibraryFromItem on a library already loaded");
        if (mode != STGM_READ) {
            book_->Fault("LoadLibraryFromItem with " + ModeName(mode) + ": a reader opens for reading only");
            return STG_E_ACCESSDENIED;
        }
        loaded_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFolders(LIBRARYFOLDERFILTER filter, REFIID riid, void** out) override {
        book_->Call("GetFolders " + FilterName(filter) + " " + InterfaceName(riid));
        if (out == nullptr) {
            book_->Fault("GetFolders without an out-pointer");
            return E_POINTER;
        }
        *out = nullptr;
        // The checks run in order and stop at the first failure, so an unopened library asked with
        // LFF_ALLITEMS books only this fault, not the one for the filter.
        if (!loaded_) {
            book_->Fault("GetFolders before the library was loaded");
            return E_UNEXPECTED;
        }
        if (filter != LFF_STORAGEITEMS) {
            book_->Fault("GetFolders with " + FilterName(filter) + ": the storage locations are LFF_STORAGEITEMS");
            return E_INVALIDARG;
        }
        // Stricter than the array's own QueryInterface, which would also accept IUnknown.
        if (riid != IID_IShellItemArray) {
            book_->Fault("GetFolders for " + InterfaceName(riid));
            return E_NOINTERFACE;
        }
        FakeItemArray* array = new FakeItemArray(book_, folders_);
        const HRESULT result = array->QueryInterface(riid, out);
        // The new array starts at one reference and QueryInterface makes it two; dropping the
        // creator's leaves the caller with the only one.
        array->Release();
        return result;
    }

    HRESULT STDMETHODCALLTYPE LoadLibraryFromKnownFolder(REFKNOWNFOLDERID, DWORD) override {
        return Refuse("LoadLibraryFromKnownFolder");
    }
    HRESULT STDMETHODCALLTYPE AddFolder(IShellItem*) override { return Refuse("AddFolder"); }
    HRESULT STDMETHODCALLTYPE RemoveFolder(IShellItem*) override { return Refuse("RemoveFolder"); }
    HRESULT STDMETHODCALLTYPE ResolveFolder(IShellItem*, DWORD, REFIID, void** out) override {
        return Refuse("ResolveFolder", out);
    }
    HRESULT STDMETHODCALLTYPE GetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE, REFIID, void** out) override {
        return Refuse("GetDefaultSaveFolder", out);
    }
    HRESULT STDMETHODCALLTYPE SetDefaultSaveFolder(DEFAULTSAVEFOLDERTYPE, IShellItem*) override {
        return Refuse("SetDefaultSaveFolder");
    }
    HRESULT STDMETHODCALLTYPE GetOptions(LIBRARYOPTIONFLAGS*) override { return Refuse("GetOptions"); }
    HRESULT STDMETHODCALLTYPE SetOptions(LIBRARYOPTIONFLAGS, LIBRARYOPTIONFLAGS) override {
        return Refuse("SetOptions");
    }
    HRESULT STDMETHODCALLTYPE GetFolderType(FOLDERTYPEID*) override { return Refuse("GetFolderType"); }
    HRESULT STDMETHODCALLTYPE SetFolderType(REFFOLDERTYPEID) override { return Refuse("SetFolderType"); }
    HRESULT STDMETHODCALLTYPE GetIcon(LPWSTR* icon) override {
        return Refuse("GetIcon", reinterpret_cast<void**>(icon));
    }
    HRESULT STDMETHODCALLTYPE SetIcon(LPCWSTR) override { return Refuse("SetIcon"); }
    HRESULT STDMETHODCALLTYPE Commit() override { return Refuse("Commit"); }
    HRESULT STDMETHODCALLTYPE Save(IShellItem*, LPCWSTR, LIBRARYSAVEFLAGS, IShellItem** saved) override {
        return Refuse("Save", reinterpret_cast<void**>(saved));
    }
    HRESULT STDMETHODCALLTYPE SaveInKnownFolder(REFKNOWNFOLDERID, LPCWSTR, LIBRARYSAVEFLAGS,
                                                IShellItem** saved) override {
        return Refuse("SaveInKnownFolder", reinterpret_cast<void**>(saved));
    }

private:
    const std::vector<IShellItem*>& folders_;
    // Set only by a successful LoadLibraryFromItem and never reset; GetFolders depends on it.
    bool loaded_ = false;
};

}  // namespace

std::string InterfaceName(REFIID riid) {
    if (riid == IID_IUnknown) return "IUnknown";
    if (riid == IID_IShellLibrary) return "IShellLibrary";
    if (riid == IID_IShellItemArray) return "IShellItemArray";
    if (riid == IID_IShellItem) return "IShellItem";
    if (riid == IID_IClassFactory) return "IClassFactory";
    // A GUID in braces takes 38 characters plus the terminator.
    WCHAR text[40];
    StringFromGUID2(riid, text, 40);
    std::string narrow;
    // The text holds only hex digits, hyphens and braces, so narrowing each unit loses nothing.
    for (const WCHAR* unit = text; *unit != 0; ++unit) narrow += static_cast<char>(*unit);
    return narrow;
}

HRESULT STDMETHODCALLTYPE FakeLibraryFactory::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // Unlike the counted objects, the factory refuses other interfaces without booking the
    // request.
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeLibraryFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) {
        book_->Fault("a library object asked for as part of another object");
        return CLASS_E_NOAGGREGATION;
    }
    // Counted before the interface is checked, so a request for an unsupported one still adds to
    // libraries_made, while a refused aggregation does not.
    book_->libraries_made++;
    FakeShellLibrary* library = new FakeShellLibrary(book_, folders_);
    const HRESULT result = library->QueryInterface(riid, object);
    // If QueryInterface failed, this drops the last reference and destroys the library; otherwise
    // the caller's reference keeps it alive.
    library->Release();
    return result;
}

}  // namespace pe_check
