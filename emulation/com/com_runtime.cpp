// COM apartments per thread and object creation for the two classes the emulation serves.
#include "books/argument_rules.h"
#include "books/books_internal.h"
#include "class_table.h"

namespace emu {
namespace {

// One per thread. depth counts the accepted initialisations that CoUninitialize has not yet
// undone; apartment_threaded means something only while depth is above zero.
struct Apartment {
    int depth = 0;
    bool apartment_threaded = false;
};
thread_local Apartment t_apartment;
// The sum of depth over the threads, atomic because each thread changes it without a lock.
std::atomic<long> g_outstanding{0};

// The first accepted call on a thread fixes its mode. With COINIT_APARTMENTTHREADED twice, depth
// goes to 1 (S_OK) and 2 (S_FALSE), and both need a CoUninitialize; a multithreaded request now
// gets RPC_E_CHANGED_MODE and depth stays 2. Once depth is back at zero, either mode is accepted
// again.
HRESULT Initialize(DWORD mode) {
    bool sta = (mode & COINIT_APARTMENTTHREADED) != 0;
    Apartment& apartment = t_apartment;
    if (apartment.depth > 0 && apartment.apartment_threaded != sta) return RPC_E_CHANGED_MODE;
    apartment.apartment_threaded = sta;
    ++apartment.depth;
    ++g_outstanding;
    return apartment.depth == 1 ? S_OK : S_FALSE;
}

// Gives an object with one reference that the caller must release, or null with the reason in
// *result. Each served class has its own Enter, in addition to the one CoCreateInstance makes for
// every class, so one class can be refused while the other is still made.
IUnknown* NewInstance(REFCLSID rclsid, HRESULT* result) {
    detail::Verdict verdict{detail::Verdict::Proceed, S_OK};
    IUnknown* object = nullptr;
    if (rclsid == CLSID_KnownFolderManager) {
        verdict = detail::Enter(Api::CreateKnownFolderManager);
        if (verdict.proceed()) object = detail::NewKnownFolderManager();
    } else if (rclsid == CLSID_ShellLibrary) {
        verdict = detail::Enter(Api::CreateShellLibrary);
        if (verdict.proceed()) object = detail::NewShellLibrary();
    } else {
        *result = REGDB_E_CLASSNOTREG;
        return nullptr;
    }
    *result = verdict.proceed() ? S_OK : verdict.result;
    return object;
}

}  // namespace

int ComInitDepth() { return t_apartment.depth; }
long ComInitOutstanding() { return g_outstanding.load(); }

}  // namespace emu

using emu::Api;
using emu::Argument;
using emu::detail::Enter;
using emu::detail::Nullness;
using emu::detail::See;
using emu::detail::Verdict;

// pvReserved must be null; a refused call counts nothing, so it needs no CoUninitialize.
HRESULT STDAPICALLTYPE CoInitialize(LPVOID pvReserved) {
    Verdict verdict = Enter(Api::CoInitialize);
    See(Api::CoInitialize, Argument::Reserved, Nullness(pvReserved));
    if (!verdict.proceed()) return verdict.kind == Verdict::Fail ? verdict.result : S_OK;
    if (pvReserved != nullptr) return E_INVALIDARG;
    return emu::Initialize(COINIT_APARTMENTTHREADED);
}

HRESULT STDAPICALLTYPE CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit) {
    Verdict verdict = Enter(Api::CoInitializeEx);
    See(Api::CoInitializeEx, Argument::Reserved, Nullness(pvReserved));
    // The flags are noted before they are checked, so the books also show those of a refused call.
    See(Api::CoInitializeEx, Argument::Flags, dwCoInit);
    if (!verdict.proceed()) return verdict.kind == Verdict::Fail ? verdict.result : S_OK;
    if (pvReserved != nullptr || !emu::detail::Defined(dwCoInit, emu::detail::kCoInitFlags)) return E_INVALIDARG;
    return emu::Initialize(dwCoInit);
}

void STDAPICALLTYPE CoUninitialize() {
    // The verdict is ignored: the call cannot report a failure, and the depth must fall whatever
    // the verdict says.
    Enter(Api::CoUninitialize);
    emu::Apartment& apartment = emu::t_apartment;
    if (apartment.depth == 0) {  // more uninitialisations than initialisations: the caller's fault
        emu::detail::CountUnbalancedUninitialize();
        return;
    }
    // Reached only with depth above zero, so neither counter goes negative, and the two move
    // together as they do in Initialize.
    --apartment.depth;
    --emu::g_outstanding;
}

// The checks run in a fixed order, and the first that fails decides the result: a thread without
// COM gets CO_E_NOTINITIALIZED even when its flags are undefined or an outer object is given. *ppv
// is cleared ahead of them, so every failure after the null check leaves the caller a null
// pointer.
HRESULT STDAPICALLTYPE CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid,
                                        LPVOID* ppv) {
    // The arguments are kept for every class and, for the two served ones, per class.
    Api per_class = rclsid == CLSID_KnownFolderManager ? Api::CreateKnownFolderManager
                    : rclsid == CLSID_ShellLibrary     ? Api::CreateShellLibrary
                                                       : Api::CoCreateInstance;
    for (Api api : {Api::CoCreateInstance, per_class}) {
        See(api, Argument::ClassContext, dwClsContext);
        See(api, Argument::OuterUnknown, Nullness(pUnkOuter));
    }
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    Verdict verdict = Enter(Api::CoCreateInstance);
    if (verdict.kind == Verdict::Fail) return verdict.result;
    if (emu::t_apartment.depth == 0) return CO_E_NOTINITIALIZED;
    if (!emu::detail::Defined(dwClsContext, emu::detail::kClassContexts)) return E_INVALIDARG;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    // Both classes are served in process only. CLSCTX_LOCAL_SERVER alone is answered as an
    // unregistered class, while CLSCTX_LOCAL_SERVER with CLSCTX_INPROC_SERVER passes this line.
    if ((dwClsContext & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
    HRESULT hr = S_OK;
    IUnknown* object = emu::NewInstance(rclsid, &hr);
    if (FAILED(hr)) {
        if (object != nullptr) object->Release();
        return hr;
    }
    // The object arrives with one reference and a successful query makes it two; the Release
    // brings it back to the one the caller owns. When the interface is not supported, the same
    // Release drops the last reference and deletes the object.
    hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}
