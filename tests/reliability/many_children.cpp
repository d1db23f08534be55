#include "many_children.h"

#include "emu_machine.h"
#include "support/numbered_libraries.h"

namespace reliability {
namespace {

constexpr int LIBRARY_INDEXES[] = {0, 2048, MANY_CHILDREN - 1};

bool IsLibraryIndex(int index) {
    for (int library : LIBRARY_INDEXES)
        if (index == library) return true;
    return false;
}

}  // namespace

void UseManyChildren() {
    emu::Profile profile = testing_support::NumberedLibraries(MANY_CHILDREN);
    for (int i = 0; i < MANY_CHILDREN; ++i) {
        if (IsLibraryIndex(i)) continue;
        // Listed, but cheap: no item, so nothing more is asked of it.
        profile.libraries[i].has_item = false;
        profile.libraries[i].folders.clear();
    }
    emu::UseProfile(profile);
}

}  // namespace reliability
