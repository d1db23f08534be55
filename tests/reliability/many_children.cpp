#include "many_children.h"

#include "emu_machine.h"

namespace reliability {
namespace {

constexpr int LIBRARY_INDEXES[] = {0, 2048, MANY_CHILDREN - 1};

bool IsLibraryIndex(int index) {
    for (int library : LIBRARY_INDEXES)
        if (index == library) return true;
    return false;
}

}  // namespace

std::u16string ChildName(int index) {
    std::u16string digits;
    for (int v = index; digits.empty() || v > 0; v /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    return u"L" + std::u16string(5 - digits.size(), u'0') + digits + u".library-ms";
}

void UseManyChildren() {
    emu::Profile profile;
    for (int i = 0; i < MANY_CHILDREN; ++i) {
        emu::Library library;
        library.file_name = ChildName(i);
        if (IsLibraryIndex(i)) {
            library.folders.push_back({u"C:\\Many\\" + ChildName(i).substr(0, 6), emu::FolderKind::FileSystem});
        } else {
            library.has_item = false;  // listed, but cheap: no item, so nothing more is asked of it
        }
        profile.libraries.push_back(library);
    }
    emu::UseProfile(profile);
}

}  // namespace reliability
