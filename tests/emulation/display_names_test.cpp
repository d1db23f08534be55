// What a user sees: a library's <name> in the profile's UI language, and the Libraries folder's name.
#include "shell_fixture.h"

namespace {

// Installs a profile with a chosen UI language, fetches shell items from it and compares the names
// they show. A library's shown name comes from its name element, either as a literal or as a
// string resource in the user's language, with the file stem as the last resort. Display forms
// follow the language, while parsing forms stay the same. Each case installs its profile before it
// asks for items, because the names depend on the profile in use.
class DisplayNamesTest : public ShellTest {};

TEST_F(DisplayNamesTest, ALibraryShowsItsNameElementInTheUsersLanguage) {
    // A reference is matched by module and number. Letter case and directory do not matter, so
    // %SystemRoot%\system32\SHELL32.DLL works like shell32.dll, and the region is ignored: de,
    // de-DE and de-AT all give German. Number -34584 shows "Musik" for de and falls back to
    // "Music" for fr-FR. With an unknown number or another module there is no string in any
    // language, so the file stem is shown.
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
        {u"@shell32.dll,-34584", u"Music.library-ms", u"fr-FR", u"Music"},  // no French names: English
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
        // Starts from a bare profile, so the library under test is the only one added and a
        // default library of the same file name cannot answer for it.
        emu::Profile profile;
        profile.language = c.language;
        emu::Library library;
        library.file_name = c.file_name;
        library.name = c.name_element;
        profile.libraries.push_back(library);
        emu::UseProfile(profile);
        // The folder's own name depends on the language too, so it is read from the emulator
        // instead of written into the table. For German, the absolute form of the first library
        // becomes "Bibliotheken\Dokumente".
        const std::u16string libraries = NameOf(KnownItem(FOLDERID_UsersLibraries).get(), SIGDN_NORMALDISPLAY);
        Ref<IShellItem> item = Library(c.file_name);
        EXPECT_EQ(NameOf(item.get(), SIGDN_NORMALDISPLAY), c.shown);
        EXPECT_EQ(NameOf(item.get(), SIGDN_PARENTRELATIVEEDITING), c.shown);
        EXPECT_EQ(NameOf(item.get(), SIGDN_DESKTOPABSOLUTEEDITING), libraries + u"\\" + c.shown);
        // Code that looks a library up again must use this form, since the shown name changes with
        // the language.
        EXPECT_EQ(NameOf(item.get(), SIGDN_PARENTRELATIVEPARSING), c.file_name) << "the parsing name stays the file's";
    }
}

TEST_F(DisplayNamesTest, TheLibrariesFolderIsNamedInTheUsersLanguage) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"en-US", u"Libraries"}, {u"de-DE", u"Bibliotheken"}, {u"fr-FR", u"Libraries"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.first));
        // Here the default profile is kept and only its language replaced, as the folder's name
        // needs no particular library.
        emu::Profile profile = emu::DefaultProfile();
        profile.language = c.first;
        emu::UseProfile(profile);
        Ref<IShellItem> libraries = KnownItem(FOLDERID_UsersLibraries);
        EXPECT_EQ(NameOf(libraries.get(), SIGDN_NORMALDISPLAY), c.second);
        // The parsing name is the folder's class id and is the same in all three languages,
        // including French, where the shown name falls back to English.
        EXPECT_EQ(NameOf(libraries.get(), SIGDN_PARENTRELATIVEPARSING), u"::{031E4825-7B94-4DC3-B131-E946B44C8DD5}");
    }
}

}  // namespace
