// Private to the emulation: only files of emulation/ include it; others use its public headers.
// GUID texts in registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": the one writer and reader
// of the emulation.
#pragma once

#include "api/guids.h"

#include <string>

namespace emu {
namespace detail {

// Upper-case hexadecimal digits.
std::u16string GuidText(REFGUID guid);

// Hexadecimal digits in either case, every field at its full width; false for any other text.
bool ReadGuidText(const std::u16string& text, GUID* guid);

}  // namespace detail
}  // namespace emu
