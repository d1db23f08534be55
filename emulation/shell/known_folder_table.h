// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The known folders of the emulated system: identifier, canonical name (the NAME of a shell:NAME
// location), where each lies by default, and the first version of Windows that has it.
#pragma once

#include "api/guids.h"
#include "profiles/windows_versions.h"

#include <cstddef>

namespace emu {
namespace detail {

// A file-system known folder: its path is its parent's with `relative` after it; a folder without a
// parent is the user's profile folder (relative null) or lies at `relative` itself.
struct FolderDefinition {
    const KNOWNFOLDERID* id;
    const char16_t* name;
    const KNOWNFOLDERID* parent;
    const char16_t* relative;
    unsigned since;
};

// A library known folder: the child of the Libraries folder with this file name, when it is there.
struct LibraryDefinition {
    const KNOWNFOLDERID* id;
    const char16_t* name;
    const char16_t* file_name;
    unsigned since;
};

// In dependency order: every parent comes before its children.
extern const FolderDefinition kFolderDefinitions[];
extern const std::size_t kFolderDefinitionCount;
extern const LibraryDefinition kLibraryDefinitions[];
extern const std::size_t kLibraryDefinitionCount;
// The Libraries folder's canonical name (FOLDERID_UsersLibraries).
extern const char16_t kUsersLibrariesName[];

}  // namespace detail
}  // namespace emu
