// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The common part of every emulated COM object: IUnknown over one interface with real reference
// counting, deleted when the count reaches zero. The emulation's own code reaches the object behind
// an interface pointer through a private interface identifier (QueryPrivate).
#pragma once

#include "books/books_internal.h"

namespace emu {
namespace detail {

template <class Interface, const IID& interface_id>
class ComObject : public Interface, private Tracked {
public:
    explicit ComObject(const char* kind) : Tracked(kind) {}
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == interface_id) {
            *ppv = static_cast<Interface*>(this);
        } else {
            *ppv = QueryPrivate(riid);
            if (*ppv == nullptr) return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = DropReference();
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual void* QueryPrivate(REFIID) { return nullptr; }
};

// Finds the emulation's object of type T behind an interface, or null when it is someone else's.
// The reference count is left as it was.
template <class T>
T* Concrete(IUnknown* unknown) {
    if (unknown == nullptr) return nullptr;
    void* found = nullptr;
    if (FAILED(unknown->QueryInterface(T::kPrivateId, &found)) || found == nullptr) return nullptr;
    T* object = static_cast<T*>(found);
    object->Release();
    return object;
}

}  // namespace detail
}  // namespace emu
