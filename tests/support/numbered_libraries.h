// A profile of n numbered libraries, for walks of a large Libraries folder: the names carry five
// digits, so that the folder's order (the names upper-cased) is the numbers' order.
#pragma once

#include <string>

#include "emu_machine.h"

namespace testing_support {

// "L00042.library-ms".
inline std::u16string NumberedLibraryName(int index) {
    std::u16string name = u"L";
    for (int unit = 10000; unit > 0; unit /= 10) name += static_cast<char16_t>(u'0' + index / unit % 10);
    return name + u".library-ms";
}

// Libraries 0 to n - 1, each with one folder named after it (C:\L00042), or with none.
inline emu::Profile NumberedLibraries(int n, bool with_folders = true) {
    emu::Profile profile;
    for (int i = 0; i < n; ++i) {
        emu::Library library;
        library.file_name = NumberedLibraryName(i);
        if (with_folders)
            library.folders.push_back({u"C:\\" + library.file_name.substr(0, 6), emu::FolderKind::FileSystem});
        profile.libraries.push_back(library);
    }
    return profile;
}

inline void UseNumberedLibraries(int n, bool with_folders = true) {
    emu::UseProfile(NumberedLibraries(n, with_folders));
}

}  // namespace testing_support
