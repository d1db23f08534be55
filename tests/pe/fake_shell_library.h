// A shell library object of the test's own, for a Windows whose shell has none (Wine): registered in
// the process for CLSID_ShellLibrary, so that the plug-in's CoCreateInstance lands here. It is
// declared from the SDK's IShellLibrary (mingw-w64's), so a plug-in built against another
// declaration whose method order differs calls the wrong method, and that is booked as a fault.
// Every method books its call; the two a reader needs answer, every other one is a fault.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace pe_check {

// What the fakes were asked: the library methods in call order, and every call that a reader of
// a library has no business making (or made with other arguments than a reader's).
struct LibraryBook {
    std::vector<std::string> calls;
    std::vector<std::string> faults;
    std::vector<std::u16string> loaded_items;  // each LoadLibraryFromItem's item, by parsing name
    int libraries_made = 0;
    int live_objects = 0;  // fake libraries and arrays not yet released to zero

    void Call(const std::string& what) { calls.push_back(what); }
    void Fault(const std::string& what) { faults.push_back(what); }
    void Clear() { *this = LibraryBook(); }
};

// The class object registered for CLSID_ShellLibrary. Each library it makes hands out, from
// GetFolders, an array of `folders` (the test keeps its own references to them).
class FakeLibraryFactory : public IClassFactory {
public:
    FakeLibraryFactory(LibraryBook* book, std::vector<IShellItem*> folders)
        : book_(book), folders_(std::move(folders)) {}
    FakeLibraryFactory(const FakeLibraryFactory&) = delete;
    FakeLibraryFactory& operator=(const FakeLibraryFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }  // lives on the test's stack
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

    ULONG References() const { return references_; }

private:
    LibraryBook* book_;
    std::vector<IShellItem*> folders_;
    ULONG references_ = 0;
};

// The name COM's registration gives an interface identifier in the books.
std::string InterfaceName(REFIID riid);

}  // namespace pe_check
