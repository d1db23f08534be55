/*
 * Readies one enumerator so that the plug-in's Next and a bare SetText can be timed over the same
 * paths and into the same output string. Prepare must succeed before any step is taken: it fills
 * the path list, rewinds the walk and resolves the function pointers once, so that a timed step
 * does not search a method table.
 */
#include "next_walk.h"

#include "bench_host.h"
#include "bench_names.h"
#include "checks.h"

namespace bench {
namespace {

// The cast checks nothing, so Call must match the signature of the method at that position.
template <typename Call>
Call Method(void* string, int position) {
    return reinterpret_cast<Call>(static_cast<minihost::ObjectHeader*>(string)->methods[position]);
}

}  // namespace

NextWalk::NextWalk() : enumerator_(TheHost(), EnumeratorClass()) {}

NextWalk::~NextWalk() {
    if (enumerator_.Object() != nullptr) (void)enumerator_.Close();
}

std::string NextWalk::Prepare() {
    const std::vector<std::u16string>* expected = nullptr;
    const std::string checked = CheckInitDone(NEXT_SHAPE, &expected);
    if (!checked.empty()) return checked;
    UseShape(NEXT_SHAPE);
    if (!StartAllLibraries(&enumerator_) || enumerator_.InitDone() != 0) return "the enumerator could not be set up";
    int32_t last = 0;
    paths_ = enumerator_.NextAll(&last);
    const std::string differ = PathsDiffer(paths_, *expected);
    if (!differ.empty()) return "the walk's enumerator: " + differ;
    // An empty list would leave BareStep nothing to index. After the reset the plug-in's walk
    // starts at path 0 again, as bare_next_ does, and HandedOut counts from there.
    if (paths_.empty() || enumerator_.Reset() != 0) return "the walk's enumerator could not be reset";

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
    return "";
}

void NextWalk::BareReset() {
    uint32_t length = 0;
    get_length_(input_, &length);
    clear_text_(output_, minihost::ANY_LENGTH, 0);
    bare_next_ = 0;
}

}  // namespace bench
