// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The names a user sees for libraries, the Libraries folder and the shell's own folders, in the
// user's UI language.
#pragma once

#include <string>

namespace emu {
namespace detail {

// Whether the table holds names for this UI language tag (its own row or its base language's);
// false where the names are shown in English in their place.
bool HasNamesFor(const std::u16string& language);

// A library's display name from its <name> element (as written, possibly empty) and its file name.
std::u16string LibraryDisplayName(const std::u16string& name_element, const std::u16string& file_name,
                                  const std::u16string& language);

// The Libraries folder's display name.
std::u16string LibrariesFolderDisplayName(const std::u16string& language);

// The Computer folder's ("This PC" from Windows 8.1 on; `version` is major * 256 + minor) and the
// Network folder's.
std::u16string ComputerDisplayName(const std::u16string& language, unsigned version);
std::u16string NetworkDisplayName(const std::u16string& language);

}  // namespace detail
}  // namespace emu
