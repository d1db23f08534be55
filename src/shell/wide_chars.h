// Small helpers on zero-terminated UTF-16 text (WCHAR is not wchar_t in every build).
#pragma once

#include <cstddef>

#include "win32.h"

namespace plugin {

// A name against a library's parsing name, by the C runtime's _wcsicmp in whatever locale the
// process holds: the C locale folds A-Z alone; a host that sets another locale widens the folding
// for the plug-in too, as it does for every caller of that runtime.
inline bool SameName(const WCHAR* name, const WCHAR* parsing_name) { return _wcsicmp(name, parsing_name) == 0; }

inline size_t TextLength(const WCHAR* text) {
    size_t units = 0;
    while (text[units] != 0) ++units;
    return units;
}

}  // namespace plugin
