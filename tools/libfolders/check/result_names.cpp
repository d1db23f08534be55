/*
 * Turns a result code into text by searching one constant table, where a code's short name and
 * sentence share a row. A code without a row gets fixed fallback words. The hexadecimal form is
 * made from the number alone and needs no row.
 */
#include "result_names.h"

#include <cstdio>

namespace {

using namespace minihost::answers;

struct KnownCode {
    int32_t code;
    const char* name;
    const char* sentence;
};

constexpr KnownCode KNOWN[] = {
    {ERR_OPERATION_FAILED, "ERR_OPERATION_FAILED", "no library or known folder has that name"},
    {ERR_NOT_SUPPORTED, "ERR_NOT_SUPPORTED", "libraries need Windows 7 or later (no known-folder manager)"},
    {ERR_NOT_IMPLEMENTED, "ERR_NOT_IMPLEMENTED", "the plug-in does not implement that call"},
    {ERR_NOT_FOUND, "ERR_NOT_FOUND", "no library or known folder has that name or item identifier list"},
    {ERR_END_OF_LIST, "ERR_END_OF_LIST", "the end of the list"},
    {ERR_BUFFER_SIZE, "ERR_BUFFER_SIZE", "the buffer has the wrong size"},
    {ERR_NO_HOST, "ERR_NO_HOST", "the plug-in has no host"},
    {ERR_NOT_INITIALIZED, "ERR_NOT_INITIALIZED", "the enumerator's strings are not set up, or the input is empty"},
    {ERR_INIT_FAILED, "ERR_INIT_FAILED", "the host could not create the enumerator's strings"},
};

// Gives the first matching row, or nullptr, which both callers turn into their fallback text.
const KnownCode* Find(int32_t code) {
    for (const KnownCode& known : KNOWN)
        if (known.code == code) return &known;
    return nullptr;
}

}  // namespace

std::string ResultName(int32_t code) {
    const KnownCode* known = Find(code);
    return known != nullptr ? known->name : "a host result";
}

std::string ResultSentence(int32_t code) {
    const KnownCode* known = Find(code);
    return known != nullptr ? known->sentence : "the host's own code";
}

std::string HexCode(int32_t code) {
    char hex[16];
    // The cast shows a negative code by its bits: -2147483584 prints as 0x80000040. Those ten
    // characters and the terminator fit the buffer.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    return hex;
}

std::string CodeText(int32_t code) { return HexCode(code) + " " + ResultName(code); }
