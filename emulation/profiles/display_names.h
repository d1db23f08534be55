// The names a user sees for libraries and the Libraries folder, in the user's UI language.
#pragma once

#include <string>

namespace emu {
namespace detail {

// A library's display name from its <name> element (as written, possibly empty) and its file name.
std::u16string LibraryDisplayName(const std::u16string& name_element, const std::u16string& file_name,
                                  const std::u16string& language);

// The Libraries folder's display name.
std::u16string LibrariesFolderDisplayName(const std::u16string& language);

}  // namespace detail
}  // namespace emu
