// StringObject, host object type 100: a UTF-16 text behind the host's string methods.
#pragma once

#include <cstdint>
#include <string>

#include "host_abi.h"

namespace minihost {

// How GetText copies the text out: faithfully, or as a hostile host would.
enum class CopyOut {
    Normal,          // as much as fits, zero-terminated, result 0
    Unterminated,    // fills the buffer with text units and no terminator, result 0
    ShortUnterminated,  // the text's units, fewer than the buffer holds, and no terminator, result 0
    ZeroUnits,       // result 0 and a length of 0, buffer untouched
    EmptyText,       // result 0 and the text's length, but only a terminator in the buffer
    PositiveResult,  // the configured positive result, nothing copied
    Failure,         // the configured negative result, nothing copied
};

struct StringObject {
    ObjectHeader header;  // methods, the host's SystemTable, type
    std::u16string text;
    uint32_t code_page = 0;         // none until the owner sets one; the host makes no assumption
    bool code_page_asked = false;   // the owner asked for UTF-16 (the host may have refused)
};

Table StringMethods();

}  // namespace minihost
