// Small helpers on zero-terminated UTF-16 text (WCHAR is not wchar_t in every build).
#pragma once

#include <cstddef>

#include "win32.h"

namespace plugin {

inline size_t TextLength(const WCHAR* text) {
    size_t units = 0;
    while (text[units] != 0) ++units;
    return units;
}

}  // namespace plugin
