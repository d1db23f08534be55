// The built-in profile: a Windows 7 user with the four standard libraries, each holding the user's
// folder and then the public one.
#include "emu_profile.h"

#include "text/guid_text.h"

namespace emu {

Profile DefaultProfile() {
    struct Standard {
        const char16_t* file_name;
        const char16_t* name;  // as Windows writes it into its own library files
        const KNOWNFOLDERID* user;
        const KNOWNFOLDERID* shared;
    };
    const Standard standard[] = {
        {u"Documents.library-ms", u"@shell32.dll,-34575", &FOLDERID_Documents, &FOLDERID_PublicDocuments},
        {u"Music.library-ms", u"@shell32.dll,-34584", &FOLDERID_Music, &FOLDERID_PublicMusic},
        {u"Pictures.library-ms", u"@shell32.dll,-34595", &FOLDERID_Pictures, &FOLDERID_PublicPictures},
        {u"Videos.library-ms", u"@shell32.dll,-34620", &FOLDERID_Videos, &FOLDERID_PublicVideos},
    };
    Profile profile;
    for (const Standard& entry : standard) {
        Library library;
        library.file_name = entry.file_name;
        library.name = entry.name;
        library.folders.push_back({u"knownfolder:" + detail::GuidText(*entry.user), FolderKind::FileSystem});
        library.folders.push_back({u"knownfolder:" + detail::GuidText(*entry.shared), FolderKind::FileSystem});
        profile.libraries.push_back(library);
    }
    return profile;
}

}  // namespace emu
