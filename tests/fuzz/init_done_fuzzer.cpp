// The enumerator's input text through InitDone, with the fuzzer also choosing how the host copies
// the text out (and with what result) and the size of the buffer that GetState writes into.
//
// Input: byte 0 the copy-out mode, bytes 1-4 its result, byte 5 the GetState buffer size (255: no
// buffer), the rest the input text in UTF-16LE.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz_host.h"
#include "minihost/objptr_client.h"
#include "support/result_codes.h"

namespace {

using testing_support::ERR_OPERATION_FAILED;
using testing_support::ERR_END_OF_LIST;
using testing_support::ERR_BUFFER_SIZE;
using testing_support::ERR_NOT_INITIALIZED;

using fuzzing::Require;

constexpr uint32_t STATE_EXHAUSTED = 3;
constexpr uint8_t NO_BUFFER = 255;
// The end must be answered within this many Next calls, so a walk of exactly 64 paths would
// already count as endless.
constexpr size_t WALK_BOUND = 64;  // far more than the built-in profile's eight folders

const minihost::CopyOut MODES[] = {minihost::CopyOut::Normal, minihost::CopyOut::Unterminated,
                                   minihost::CopyOut::ZeroUnits, minihost::CopyOut::PositiveResult,
                                   minihost::CopyOut::Failure};

std::vector<std::u16string> Walk(minihost::ObjPtrClient& enumerator) { return fuzzing::Walk(enumerator, WALK_BOUND); }

// Every folder of every library of the built-in profile: all that any input may give.
const std::set<std::u16string>& AllFolders() {
    static const std::set<std::u16string> all = [] {
        const std::vector<std::u16string> paths = fuzzing::AllLibraryFolders();
        Require(!paths.empty(), "all libraries cannot be collected");
        return std::set<std::u16string>(paths.begin(), paths.end());
    }();
    return all;
}

// Call this only after a walk has reached the end, because a four-byte read must give the
// exhausted state. Whatever buffer is offered, the reported size must be 4.
void CheckState(minihost::ObjPtrClient& enumerator, uint8_t buffer_bytes) {
    uint32_t size = 0;
    if (buffer_bytes == NO_BUFFER) {
        Require(enumerator.GetState(&size, nullptr, 0) == 0, "GetState without a buffer failed");
    } else {
        // Exactly the bytes asked for, so that a write past them is caught.
        std::unique_ptr<uint8_t[]> buffer(new uint8_t[buffer_bytes]);
        const int32_t result = enumerator.GetState(&size, buffer.get(), buffer_bytes);
        // Sizes 0 to 3 have no rule for the result code; for them only the reported size is
        // checked, below.
        if (buffer_bytes == 4) {
            uint32_t state = 0;
            for (int i = 0; i < 4; ++i) state |= static_cast<uint32_t>(buffer[i]) << (8 * i);
            Require(result == 0 && state == STATE_EXHAUSTED, "the state is not read as exhausted");
        } else if (buffer_bytes > 4) {
            Require(result == ERR_BUFFER_SIZE, "a buffer larger than the state was not refused");
        }
    }
    Require(size == 4, "the state's size is not 4");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Bytes bytes(data, size);
    // The remainder keeps the index inside the five modes: byte 7 picks index 2, ZeroUnits.
    const minihost::CopyOut mode = MODES[bytes.Byte() % 5];
    // The three header reads and the text must stay in this order, since each one moves the shared
    // read position.
    const int32_t copy_result = static_cast<int32_t>(bytes.Word());
    const uint8_t state_bytes = bytes.Byte();
    const std::u16string text = bytes.RestAsText();

    // Fetched before SetCopyOut, so that the first call collects the reference folders under the
    // normal copy-out and not under this input's mode.
    const std::set<std::u16string>& all_folders = AllFolders();
    minihost::Host& host = fuzzing::FuzzHost();
    host.SetCopyOut(mode, copy_result);
    {
        // The inner scope ends the client's life before the books are checked at the end.
        minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().at(0));
        Require(enumerator.Create() == 0 && enumerator.Init() == 0, "the enumerator cannot be made");
        Require(enumerator.SetInput(text), "no input string");
        const int32_t init_done = enumerator.InitDone();
        // The chosen result matters in these two modes only. A result of 0 is no refusal even
        // there, so such an input falls under the general rule of the last branch.
        const bool copy_refused = (mode == minihost::CopyOut::PositiveResult || mode == minihost::CopyOut::Failure) &&
                                  copy_result != 0;
        // Tested first because an empty text is answered as not initialised even when the copy
        // would also have been refused.
        if (text.empty()) {
            Require(init_done == ERR_NOT_INITIALIZED, "an empty input is not refused");
        } else if (copy_refused) {
            Require(init_done == copy_result, "the host's copy result is not passed on unchanged");
        } else {
            Require(init_done == 0 || init_done == ERR_OPERATION_FAILED, "InitDone answered another code");
        }
        const std::vector<std::u16string> paths = Walk(enumerator);
        Require(init_done == 0 || paths.empty(), "a failed InitDone collected paths");
        // A text may select fewer folders than the reference set holds, but never one outside it.
        for (const std::u16string& path : paths) Require(all_folders.count(path) == 1, "a path of no library");
        CheckState(enumerator, state_bytes);
        const int32_t reset = enumerator.Reset();
        // Reset succeeds after a failed InitDone too, as long as there was a text; the second walk
        // must then be as empty as the first.
        Require(reset == (text.empty() ? ERR_NOT_INITIALIZED : 0), "Reset answered another code");
        if (reset == 0) Require(Walk(enumerator) == paths, "the walk after Reset differs");
        Require(enumerator.Close() == 0 && enumerator.Destroy() == 0, "Close or destruction failed");
    }
    // The host outlives this input, so the mode is put back for the next one.
    host.SetCopyOut(minihost::CopyOut::Normal, 0);
    Require(host.Traces().Count() == 0, "a trace without a failure");
    fuzzing::RequireBooksBalanced();
    return 0;
}
