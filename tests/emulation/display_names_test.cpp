// What a user sees: a library's <name> in the profile's UI language, and the Libraries folder's name.
#include "shell_fixture.h"

#include <iterator>

namespace {

// Each test writes stored library names and a UI language into an emulated profile, installs it
// with emu::UseProfile and reads the names back through shell items. The profile has to be
// installed before the items are fetched, because what they show depends on its language. The two
// tests that run over many tags build their profiles with StandardLibraries; the file names there,
// kStandardFiles and the columns of kAttested must agree, since a file is looked up by name and
// its expected text by index.
class DisplayNamesTest : public ShellTest {};

TEST_F(DisplayNamesTest, ALibraryShowsItsNameElementInTheUsersLanguage) {
    // A reference to a known module and number gives the text for the language: shell32.dll with
    // -34584 under "de" shows "Musik". A name without a leading @ is shown as written. An empty
    // name, an unknown number or a reference to another module falls back to the file name up to
    // its last dot, so "Fotos 2.0.library-ms" shows "Fotos 2.0".
    struct Case {
        const char16_t* name_element;
        const char16_t* file_name;
        const char16_t* language;
        const char16_t* shown;
    } cases[] = {
        {u"@shell32.dll,-34575", u"Documents.library-ms", u"en-US", u"Documents"},
        {u"@shell32.dll,-34575", u"Documents.library-ms", u"de-DE", u"Dokumente"},
        {u"@shell32.dll,-34584", u"Music.library-ms", u"de", u"Musik"},
        {u"@%SystemRoot%\\system32\\SHELL32.DLL,-34595", u"Pictures.library-ms", u"de-AT", u"Bilder"},
        {u"@shell32.dll,-34584", u"Music.library-ms", u"fr-FR", u"Musique"},
        {u"@shell32.dll,-34584", u"Music.library-ms", u"pt-PT", u"Music"},  // no European Portuguese: English
        {u"Projektarbeit", u"Projekte.library-ms", u"de-DE", u"Projektarbeit"},  // a literal, as written
        {u"", u"Reisen.library-ms", u"de-DE", u"Reisen"},                      // no <name>: the file stem
        {u"@shell32.dll,-99999", u"Alt.library-ms", u"de-DE", u"Alt"},          // no such resource
        {u"@imageres.dll,-34575", u"Bilder.library-ms", u"de-DE", u"Bilder"},   // another module's
        // Windows 10 and 11: the shell's strings in windows.storage.dll, under the same numbers.
        {u"@windows.storage.dll,-34582", u"CameraRoll.library-ms", u"en-US", u"Camera Roll"},
        {u"@windows.storage.dll,-34582", u"CameraRoll.library-ms", u"de-DE", u"Eigene Aufnahmen"},
        {u"@%SystemRoot%\\system32\\Windows.Storage.dll,-34583", u"SavedPictures.library-ms", u"en-GB",
         u"Saved Pictures"},
        {u"@shell32.dll,-34583", u"SavedPictures.library-ms", u"de-DE", u"Gespeicherte Bilder"},
        {u"@windows.storage.dll,-34575", u"Documents.library-ms", u"de-DE", u"Dokumente"},
        {u"@shell32.dll,-34615", u"RecordedTV.library-ms", u"en-US", u"Recorded TV"},
        {u"@windows.storage.dll,-34620", u"Videos.library-ms", u"de-CH", u"Videos"},
        {u"@windows.storage.dll,-21790", u"Fotos 2.0.library-ms", u"de-DE", u"Fotos 2.0"},  // the stem: last dot
        {u"@windows.storage.dll.mui,-34582", u"Kamera.library-ms", u"en-US", u"Kamera"},  // no such module
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.file_name) + " " + Narrow(c.language));
        emu::Profile profile;
        profile.language = c.language;
        emu::Library library;
        library.file_name = c.file_name;
        library.name = c.name_element;
        profile.libraries.push_back(library);
        emu::UseProfile(profile);
        // Read under the case's own profile, because the folder's name follows the language too.
        // The absolute editing name expected below is built from it; for de-DE that gives
        // "Bibliotheken\Dokumente".
        const std::u16string libraries = NameOf(KnownItem(FOLDERID_UsersLibraries).get(), SIGDN_NORMALDISPLAY);
        Ref<IShellItem> item = Library(c.file_name);
        EXPECT_EQ(NameOf(item.get(), SIGDN_NORMALDISPLAY), c.shown);
        EXPECT_EQ(NameOf(item.get(), SIGDN_PARENTRELATIVEEDITING), c.shown);
        EXPECT_EQ(NameOf(item.get(), SIGDN_DESKTOPABSOLUTEEDITING), libraries + u"\\" + c.shown);
        EXPECT_EQ(NameOf(item.get(), SIGDN_PARENTRELATIVEPARSING), c.file_name) << "the parsing name stays the file's";
    }
}

TEST_F(DisplayNamesTest, TheLibrariesFolderIsNamedInTheUsersLanguage) {
    // Swedish is the case for a language without names of its own, so it expects the English text.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"en-US", u"Libraries"}, {u"de-DE", u"Bibliotheken"}, {u"fr-FR", u"Bibliothèques"}, {u"sv-SE", u"Libraries"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.first));
        emu::Profile profile = emu::DefaultProfile();
        profile.language = c.first;
        emu::UseProfile(profile);
        Ref<IShellItem> libraries = KnownItem(FOLDERID_UsersLibraries);
        EXPECT_EQ(NameOf(libraries.get(), SIGDN_NORMALDISPLAY), c.second);
        // The parsing name identifies the folder, so it is the same in each case whatever the
        // language.
        EXPECT_EQ(NameOf(libraries.get(), SIGDN_PARENTRELATIVEPARSING), u"::{031E4825-7B94-4DC3-B131-E946B44C8DD5}");
    }
}

// The names of the field data that a source attests (graded H or M there), by language: the Libraries
// folder's and the standard libraries'. A null cell is one graded L, which no check may hold.
struct LanguageCase {
    const char16_t* tag;
    const char16_t* libraries_folder;
    // Indexed in step with kStandardFiles: names[3] is checked against Videos.library-ms.
    const char16_t* names[7];  // Documents, Music, Pictures, Videos, Camera Roll, Saved Pictures, Recorded TV
};
// The English row must stay last, because kEnglishCase takes the last element, and it must have no
// null cell, because null cells of other rows are compared with it. A name that is spelled as in
// English, such as the German "Videos", has to be written out: a null there would demand a
// different text and fail.
const LanguageCase kAttested[] = {
    {u"de-DE", u"Bibliotheken", {u"Dokumente", u"Musik", u"Bilder", u"Videos", u"Eigene Aufnahmen", nullptr, nullptr}},
    {u"fr-FR", u"Bibliothèques",
     {u"Documents", u"Musique", u"Images", u"Vidéos", u"Pellicule", u"Images enregistrées", nullptr}},
    {u"es-ES", u"Bibliotecas",
     {u"Documentos", u"Música", u"Imágenes", u"Vídeos", u"Álbum de cámara", u"Imágenes guardadas", nullptr}},
    {u"ja-JP", u"ライブラリ", {u"ドキュメント", u"ミュージック", u"ピクチャ", u"ビデオ", u"カメラ ロール", u"保存済みの写真", nullptr}},
    {u"zh-CN", u"库", {u"文档", u"音乐", u"图片", u"视频", u"本机照片", nullptr, nullptr}},
    {u"ru-RU", u"Библиотеки", {u"Документы", u"Музыка", u"Изображения", u"Видео", u"Альбом камеры", nullptr, nullptr}},
    {u"it-IT", u"Raccolte", {u"Documenti", u"Musica", u"Immagini", u"Video", u"Rullino", nullptr, nullptr}},
    {u"pt-BR", u"Bibliotecas", {u"Documentos", u"Músicas", u"Imagens", u"Vídeos", nullptr, nullptr, nullptr}},
    {u"nl-NL", u"Bibliotheken",
     {u"Documenten", u"Muziek", u"Afbeeldingen", u"Video's", u"Camera-album", nullptr, nullptr}},
    {u"pl-PL", u"Biblioteki", {u"Dokumenty", u"Muzyka", u"Obrazy", u"Wideo", u"Z aparatu", nullptr, nullptr}},
    {u"en-US", u"Libraries",
     {u"Documents", u"Music", u"Pictures", u"Videos", u"Camera Roll", u"Saved Pictures", u"Recorded TV"}},
};
const LanguageCase& kEnglishCase = std::end(kAttested)[-1];

// The seven standard library files as Windows 10 writes their <name>s, in the order of a case's names.
emu::Profile StandardLibraries(const char16_t* language) {
    // The references name two modules on purpose: five go to shell32.dll and two to
    // windows.storage.dll, and both must give texts in the profile's language.
    const std::pair<const char16_t*, const char16_t*> files[] = {
        {u"Documents.library-ms", u"@shell32.dll,-34575"},     {u"Music.library-ms", u"@shell32.dll,-34584"},
        {u"Pictures.library-ms", u"@shell32.dll,-34595"},      {u"Videos.library-ms", u"@shell32.dll,-34620"},
        {u"CameraRoll.library-ms", u"@windows.storage.dll,-34582"},
        {u"SavedPictures.library-ms", u"@windows.storage.dll,-34583"},
        {u"RecordedTV.library-ms", u"@shell32.dll,-34615"},
    };
    emu::Profile profile;
    // Set explicitly, as the camera roll and saved pictures files and the windows.storage.dll
    // references belong to Windows 10 and later.
    profile.system = emu::SystemVersion{10, 0, 19045};
    profile.language = language;
    for (const auto& file : files) {
        emu::Library library;
        library.file_name = file.first;
        library.name = file.second;
        profile.libraries.push_back(library);
    }
    return profile;
}

// Entry i is the file whose expected name is names[i] of a LanguageCase. Each entry must also
// occur in StandardLibraries, or the lookup finds no such library in the profile.
const char16_t* const kStandardFiles[] = {u"Documents.library-ms", u"Music.library-ms", u"Pictures.library-ms",
                                           u"Videos.library-ms", u"CameraRoll.library-ms", u"SavedPictures.library-ms",
                                           u"RecordedTV.library-ms"};

TEST_F(DisplayNamesTest, EachLanguageShowsTheNamesItsWindowsIsSeenToShow) {
    for (const LanguageCase& c : kAttested) {
        SCOPED_TRACE(Narrow(c.tag));
        emu::UseProfile(StandardLibraries(c.tag));
        EXPECT_EQ(NameOf(KnownItem(FOLDERID_UsersLibraries).get(), SIGDN_NORMALDISPLAY), c.libraries_folder);
        // The bound is the length of both LanguageCase::names and kStandardFiles; a further
        // library means changing the two arrays, this number and StandardLibraries together.
        for (int i = 0; i < 7; ++i) {
            const std::u16string shown = NameOf(Library(kStandardFiles[i]).get(), SIGDN_NORMALDISPLAY);
            if (c.names[i] != nullptr) {
                EXPECT_EQ(shown, c.names[i]) << Narrow(kStandardFiles[i]);
            } else {  // an L name is not held, but it is the language's own: never the English one
                // For pt-BR the cell at index 4 is null, so the check is that the shown name
                // differs from "Camera Roll". A language that silently fell back to English for
                // one name is caught here although its own text is not held.
                EXPECT_NE(shown, kEnglishCase.names[i]) << Narrow(kStandardFiles[i]);
            }
        }
        EXPECT_TRUE(emu::ShowsNamesIn(c.tag));
    }
}

// A tag takes its own row, else its base language's, else English; a neighbour's row never.
TEST_F(DisplayNamesTest, ATagTakesItsOwnRowThenItsBaseLanguageThenEnglish) {
    // The odd tags fix how a tag is cut and compared. "JA-jp" matches without regard to case, and
    // "pl-PL-x-test" and "pl-x" still reach Polish. "ptx-BR" and "jax" get English, so a base
    // language must match as a whole part, not as a prefix. "pt" and "zh-TW" get English because
    // the rows for pt-BR and zh-CN do not serve their neighbours.
    const struct {
        const char16_t* tag;
        const char16_t* pictures;
        bool has_names;
    } cases[] = {
        {u"fr-CA", u"Images", true},        {u"fr-BE", u"Images", true},       {u"es-MX", u"Imágenes", true},
        {u"de-AT", u"Bilder", true},        {u"nl-BE", u"Afbeeldingen", true}, {u"ru", u"Изображения", true},
        {u"JA-jp", u"ピクチャ", true},      {u"pt-br", u"Imagens", true},      {u"en-GB", u"Pictures", true},
        {u"it-CH", u"Immagini", true},      {u"pl-PL-x-test", u"Obrazy", true},
        {u"pt-PT", u"Pictures", false},     {u"pt", u"Pictures", false},       {u"zh-TW", u"Pictures", false},
        {u"zh-HK", u"Pictures", false},     {u"sv-SE", u"Pictures", false},    {u"pl-x", u"Obrazy", true},
        {u"ptx-BR", u"Pictures", false},    {u"jax", u"Pictures", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.tag));
        emu::UseProfile(StandardLibraries(c.tag));
        // Pictures is the library to ask for because its name differs from the English one in each
        // other row of kAttested; "Videos" would not tell German from a fallback.
        EXPECT_EQ(NameOf(Library(u"Pictures.library-ms").get(), SIGDN_NORMALDISPLAY), c.pictures);
        // The text alone cannot separate en-GB, which has English as its own language, from sv-SE,
        // which falls back to it. Both show "Pictures", but has_names is true for the first and
        // false for the second.
        EXPECT_EQ(emu::ShowsNamesIn(c.tag), c.has_names);
    }
}

}  // namespace
