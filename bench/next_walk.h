// The Next walk that the benchmark times and the instruction driver counts: an enumerator holding
// the paths of NEXT_SHAPE, and the same paths handed out by a bare SetText on the same host string.
// The plug-in's methods are called as a release host calls them, straight through the registered
// external table; the mini host's measuring thunk (a check of the tests) is a third way, for the
// table's note on what it costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "minihost/objptr_client.h"

namespace bench {

class NextWalk {
public:
    NextWalk();
    ~NextWalk();  // closes the enumerator, as the host does before it destroys an object
    NextWalk(const NextWalk&) = delete;
    NextWalk& operator=(const NextWalk&) = delete;

    // Checks InitDone on NEXT_SHAPE (CheckInitDone), collects the paths, walks them once and
    // compares them with the direct walk's, and resets; empty when ready, else what went wrong.
    std::string Prepare();
    const std::vector<std::u16string>& Paths() const { return paths_; }
    std::u16string Output() const { return enumerator_.Output(); }
    // Whether the output string holds the path that step `step` (from 0, round and round) hands out.
    bool HandedOut(size_t step) const { return !paths_.empty() && Output() == paths_[step % paths_.size()]; }

    // The plug-in's Next and Reset, each one plain call of its external-table entry.
    int32_t Next() const { return next_(object_); }
    int32_t Reset() const { return reset_(object_); }
    // Next through the mini host's measuring thunk.
    int32_t MeasuredNext() { return enumerator_.Next(); }

    // The bare walk: the next stored path into the output string; at the end of the list, the two
    // calls that the plug-in's Reset makes (the input's length, clearing the output) and element 0.
    void BareStep() {
        if (bare_next_ == paths_.size()) BareReset();
        const std::u16string& path = paths_[bare_next_++];
        uint32_t scratch = 0;
        set_text_(output_, &scratch, path.data(), static_cast<uint32_t>(path.size() * 2), minihost::CP_UTF16LE,
                  minihost::ANY_LENGTH);
    }

private:
    using MethodCall = int32_t(MINIHOST_CALL*)(void*);
    using SetTextCall = int32_t(MINIHOST_CALL*)(void*, uint32_t*, const void*, uint32_t, uint32_t, uint32_t);
    using GetLengthCall = int32_t(MINIHOST_CALL*)(void*, uint32_t*);
    using ClearTextCall = int32_t(MINIHOST_CALL*)(void*, uint32_t, uint32_t);

    void BareReset();

    minihost::ObjPtrClient enumerator_;
    std::vector<std::u16string> paths_;
    void* object_ = nullptr;
    MethodCall next_ = nullptr;
    MethodCall reset_ = nullptr;
    void* input_ = nullptr;
    void* output_ = nullptr;
    SetTextCall set_text_ = nullptr;
    GetLengthCall get_length_ = nullptr;
    ClearTextCall clear_text_ = nullptr;
    size_t bare_next_ = 0;
};

}  // namespace bench
