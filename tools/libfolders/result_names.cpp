/*
 * Describes a result code by name, by sentence or as hex with the name, all from one table. A code
 * that is not in the table gets a general phrase, so callers always have text to show.
 */
#include "result_names.h"

#include <cstdio>

namespace {

struct Known {
    uint32_t code;
    const char* name;
    const char* sentence;
};

// Codes are kept unsigned because, with the top bit set, they exceed what an int32_t holds.
constexpr Known KNOWN[] = {
    {0x80000040, "ERR_OPERATION_FAILED", "no library or known folder has that name"},
    {0x80000042, "ERR_NOT_SUPPORTED", "libraries need Windows 7 or later (no known-folder manager)"},
    {0x80000043, "ERR_NOT_IMPLEMENTED", "the plug-in does not implement that call"},
    {0x8000004B, "ERR_NOT_FOUND", "no library or known folder has that name or item identifier list"},
    {0x80000056, "ERR_END_OF_LIST", "the end of the list"},
    {0x8000005C, "ERR_BUFFER_SIZE", "the buffer has the wrong size"},
    {0x8000006B, "ERR_NO_HOST", "the plug-in has no host"},
    {0x800000C2, "ERR_NOT_INITIALIZED", "the enumerator's strings are not set up, or the input is empty"},
    {0x800000C3, "ERR_INIT_FAILED", "the host could not create the enumerator's strings"},
};

const Known* Find(int32_t code) {
    // The cast brings a signed code to the table's form: -2147483584 becomes 0x80000040.
    for (const Known& known : KNOWN)
        if (known.code == static_cast<uint32_t>(code)) return &known;
    return nullptr;
}

}  // namespace

std::string ResultName(int32_t code) {
    const Known* known = Find(code);
    return known != nullptr ? known->name : "a host result";
}

std::string ResultSentence(int32_t code) {
    const Known* known = Find(code);
    return known != nullptr ? known->sentence : "the host's own code";
}

std::string CodeText(int32_t code) {
    char hex[16];
    // The text takes 11 characters with its trailing space, plus the terminator, within the 16.
    // Code 0 gives "0x00000000 a host result".
    std::snprintf(hex, sizeof hex, "0x%08X ", static_cast<unsigned>(code));
    return hex + ResultName(code);
}
