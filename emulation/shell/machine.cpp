// Installing a profile: the namespace built from it, and the version the system then reports.
#include "emu_machine.h"

#include "books/emu_books.h"
#include "namespace_model.h"
#include "profiles/display_names.h"

#include <memory>

namespace emu {

// Installs a machine description and answers questions about the installed one. A profile, given
// directly or read from a directory, sets the reported version and becomes an immutable namespace,
// which the library queries then read.
void UseProfile(const Profile& profile) {
    // With system 6.3 and reported 6.2, SetVersion gets 6.2 while the namespace still chooses its
    // folders by 6.3.
    const SystemVersion& reported = profile.reported_version ? *profile.reported_version : profile.system;
    SetVersion(reported.major, reported.minor, reported.build);
    detail::Install(std::make_shared<const detail::Namespace>(profile));
}

bool UseProfileDirectory(const std::string& directory, std::string* error) {
    Profile profile;
    std::string ignored;
    // A failed read returns before UseProfile, so the installed namespace stays in place.
    if (!ReadProfileDirectory(directory, &profile, error != nullptr ? error : &ignored)) return false;
    UseProfile(profile);
    return true;
}

bool ReadLibraryFile(const std::u16string& path, std::string* bytes) {
    return detail::CurrentNamespace()->FileContent(path, bytes);
}

bool LibraryFileProblem(const std::u16string& name, std::string* problem) {
    const detail::NamespacePtr space = detail::CurrentNamespace();
    const detail::Node* libraries = space->KnownFolder(FOLDERID_UsersLibraries);
    // A system before Windows 7 has no Libraries folder in its namespace.
    if (libraries == nullptr) return false;
    const detail::Node* child = space->ChildByName(*libraries, reinterpret_cast<const WCHAR*>(name.c_str()));
    if (child == nullptr || child->valid || child->problem.empty()) return false;
    *problem = child->problem;
    return true;
}

bool ShowsNamesIn(const std::u16string& language) { return detail::HasNamesFor(language); }

}  // namespace emu
