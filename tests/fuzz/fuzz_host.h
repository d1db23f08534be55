// What both fuzzers share: one mini host with the plug-in loaded, on the built-in profile, and the
// books that must balance after every input. A broken rule aborts, which libFuzzer reports with
// the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "minihost/host.h"
#include "minihost/objptr_client.h"

namespace fuzzing {

// The host, made and loaded on first use.
minihost::Host& FuzzHost();

// Aborts with the message when the condition does not hold.
void Require(bool holds, const char* what);

// Nothing of the input's objects is left: host blocks, strings, COM objects and initialisations,
// task memory and C-heap blocks.
void RequireBooksBalanced();

// The enumerator's paths to its end; aborts when a step is neither a path nor the end, or when
// the walk takes more than `bound` steps.
std::vector<std::u16string> Walk(minihost::ObjPtrClient& enumerator, size_t bound);

// Every folder of every library of the installed profile, through the plug-in's enumerator as a
// host asks for them (the Libraries folder's GUID); every path must be a text, and the walk end.
std::vector<std::u16string> AllLibraryFolders();

// Reads the fuzzer's bytes front to back; past the end every read gives zeros.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte();
    uint32_t Word();
    // The rest as UTF-16LE units (an odd last byte is dropped); a zero unit ends the text early,
    // as it would for the plug-in.
    std::u16string RestAsText();

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace fuzzing
