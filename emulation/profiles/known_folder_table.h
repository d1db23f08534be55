// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The known folders of the emulated system: identifier, canonical name (the NAME of a shell:NAME
// location), where each lies by default, its category, and the first version of Windows that has it.
#pragma once

#include "api/guids.h"
#include "api/library_known_folders.h"
#include "api/shell_types.h"
#include "emu_profile.h"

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
    KF_CATEGORY category;
    unsigned since;
};

// In dependency order: every parent comes before its children. The library known folders are
// kLibraryKnownFolders (api/library_known_folders.h).
extern const FolderDefinition kFolderDefinitions[];
extern const std::size_t kFolderDefinitionCount;
// The definition of a file-system known folder, or null for one the table lacks.
const FolderDefinition* FolderDefinitionOf(REFKNOWNFOLDERID id);
// The profile's system version as one number (VersionNumber), as kWindows7 and the others.
unsigned SystemVersionNumber(const SystemVersion& version);
// Whether the profile's system defines a known folder that came with that version: its version is
// that or later, and a folder that came with libraries needs a system with a Libraries folder.
bool SystemDefines(const Profile& profile, unsigned since);
// The first of the profile's moved known folders that its system does not define (none in the
// table, or a later system's), or null.
const MovedFolder* UndefinedMovedFolder(const Profile& profile);
// The Libraries folder's canonical name (FOLDERID_UsersLibraries).
extern const char16_t kUsersLibrariesName[];

}  // namespace detail
}  // namespace emu
