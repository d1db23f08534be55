// The folders of the built-in profile's libraries (emu::DefaultProfile), as the shell gives them:
// each library has the user's folder, then the public one, and the Libraries folder lists
// Documents, Music, Pictures, Videos in that order.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

using Paths = std::vector<std::u16string>;

inline const std::u16string USER_DOCUMENTS = u"C:\\Users\\User\\Documents";
inline const std::u16string PUBLIC_DOCUMENTS = u"C:\\Users\\Public\\Documents";
inline const std::u16string USER_MUSIC = u"C:\\Users\\User\\Music";
inline const std::u16string PUBLIC_MUSIC = u"C:\\Users\\Public\\Music";
inline const std::u16string USER_PICTURES = u"C:\\Users\\User\\Pictures";
inline const std::u16string PUBLIC_PICTURES = u"C:\\Users\\Public\\Pictures";
inline const std::u16string USER_VIDEOS = u"C:\\Users\\User\\Videos";
inline const std::u16string PUBLIC_VIDEOS = u"C:\\Users\\Public\\Videos";

inline const Paths DOCUMENTS = {USER_DOCUMENTS, PUBLIC_DOCUMENTS};
inline const Paths MUSIC = {USER_MUSIC, PUBLIC_MUSIC};
inline const Paths PICTURES = {USER_PICTURES, PUBLIC_PICTURES};
inline const Paths VIDEOS = {USER_VIDEOS, PUBLIC_VIDEOS};
// Every library's folders, as the Libraries folder's GUID lists them.
inline const Paths ALL_LIBRARIES = {USER_DOCUMENTS, PUBLIC_DOCUMENTS, USER_MUSIC,    PUBLIC_MUSIC,
                                    USER_PICTURES,  PUBLIC_PICTURES,  USER_VIDEOS,   PUBLIC_VIDEOS};

}  // namespace testing_support
