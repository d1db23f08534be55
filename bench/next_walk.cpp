#include "next_walk.h"

#include "bench_host.h"
#include "bench_names.h"

namespace bench {
namespace {

constexpr char16_t LIBRARIES_GUID[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";

template <typename Call>
Call Method(void* string, int position) {
    return reinterpret_cast<Call>(static_cast<minihost::ObjectHeader*>(string)->methods[position]);
}

}  // namespace

NextWalk::NextWalk() : enumerator_(TheHost(), EnumeratorClass()) {}

bool NextWalk::Prepare() {
    UseShape(NEXT_SHAPE);
    if (enumerator_.Create() != 0 || enumerator_.Init() != 0 || !enumerator_.SetInput(LIBRARIES_GUID)) return false;
    if (enumerator_.InitDone() != 0) return false;
    int32_t last = 0;
    paths_ = enumerator_.NextAll(&last);
    if (paths_.empty() || enumerator_.Reset() != 0) return false;

    const minihost::InterfaceRegistration& registration = EnumeratorClass();
    object_ = enumerator_.Object();
    next_ = reinterpret_cast<MethodCall>(registration.external_table[minihost::OBJPTR_NEXT]);
    reset_ = reinterpret_cast<MethodCall>(registration.external_table[minihost::OBJPTR_RESET]);
    input_ = enumerator_.InputString();
    output_ = enumerator_.OutputString();
    set_text_ = Method<SetTextCall>(output_, minihost::STR_SET_TEXT);
    get_length_ = Method<GetLengthCall>(input_, minihost::STR_GET_LENGTH);
    clear_text_ = Method<ClearTextCall>(output_, minihost::STR_CLEAR_TEXT);
    bare_next_ = 0;
    return true;
}

void NextWalk::BareReset() {
    uint32_t length = 0;
    get_length_(input_, &length);
    clear_text_(output_, minihost::ANY_LENGTH, 0);
    bare_next_ = 0;
}

}  // namespace bench
