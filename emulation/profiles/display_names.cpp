// Display names: the <name> element, with the shell's string resources of the standard libraries,
// and the names of the shell's own folders, in the UI languages the table below holds.
#include "display_names.h"

#include "text/text.h"
#include "api/windows_versions.h"

namespace emu {
namespace detail {
namespace {

// The standard libraries, in the columns of a language's row.
enum Standard { DOCUMENTS, MUSIC, PICTURES, VIDEOS, CAMERA_ROLL, SAVED_PICTURES, RECORDED_TV, STANDARD_LIBRARIES };

// The references that Windows writes into the standard libraries' files, by number: the same number
// names the same string in shell32.dll and, from Windows 10 on, in windows.storage.dll, where the
// shell's strings moved.
struct NameResource {
    int id;
    Standard library;
};
const NameResource kLibraryResources[] = {
    {34575, DOCUMENTS}, {34582, CAMERA_ROLL}, {34583, SAVED_PICTURES}, {34584, MUSIC},
    {34595, PICTURES},  {34615, RECORDED_TV}, {34620, VIDEOS},
};
const char16_t* const kModules[] = {u"shell32.dll", u"windows.storage.dll"};

// One UI language's names, as its Windows shows them. `tag` is the language's own tag; a row that
// `serves_base` also stands for every other tag of its base language (fr-CA shows fr-FR's names),
// one that does not stands for its own tag alone (pt-BR is not Portuguese, zh-CN not Chinese: pt-PT
// and zh-TW have names of their own that this table does not hold). A null cell is a name the field
// data does not give: the English one is shown in its place.
struct LanguageRow {
    const char16_t* tag;
    bool serves_base;
    const char16_t* libraries_folder;
    // Documents, Music, Pictures, Videos, Camera Roll, Saved Pictures, Recorded TV
    const char16_t* libraries[STANDARD_LIBRARIES];
    const char16_t* computer;  // before Windows 8.1
    const char16_t* this_pc;   // the Computer folder from Windows 8.1 on
    const char16_t* network;
};

// The names and their grades are those of the field data's list of UI-language names (LANGUAGES.md).
// The first row is English, which every tag that no other row stands for is shown in. A name whose
// only source is recollection is graded L in the comment of its row: hold no hard check on it.
const LanguageRow kLanguages[] = {
    {u"en-US", true, u"Libraries",
     {u"Documents", u"Music", u"Pictures", u"Videos", u"Camera Roll", u"Saved Pictures", u"Recorded TV"},
     u"Computer", u"This PC", u"Network"},
    // L: Gespeicherte Bilder, Aufgezeichnete TV-Sendungen, Dieser PC, Netzwerk
    {u"de-DE", true, u"Bibliotheken",
     {u"Dokumente", u"Musik", u"Bilder", u"Videos", u"Eigene Aufnahmen", u"Gespeicherte Bilder",
      u"Aufgezeichnete TV-Sendungen"},
     u"Computer", u"Dieser PC", u"Netzwerk"},
    // L: TV enregistrée
    {u"fr-FR", true, u"Bibliothèques",
     {u"Documents", u"Musique", u"Images", u"Vidéos", u"Pellicule", u"Images enregistrées",
      u"TV enregistrée"},
     nullptr, nullptr, nullptr},
    // L: TV grabada
    {u"es-ES", true, u"Bibliotecas",
     {u"Documentos", u"Música", u"Imágenes", u"Vídeos", u"Álbum de cámara",
      u"Imágenes guardadas", u"TV grabada"},
     nullptr, nullptr, nullptr},
    // L: 録画したテレビ (Recorded TV)
    {u"ja-JP", true, u"ライブラリ",
     {u"ドキュメント", u"ミュージック", u"ピクチャ", u"ビデオ", u"カメラ ロール", u"保存済みの写真", u"録画したテレビ"},
     nullptr, nullptr, nullptr},
    // L: 保存的图片 (Saved Pictures), 录制的电视 (Recorded TV)
    {u"zh-CN", false, u"库",
     {u"文档", u"音乐", u"图片", u"视频", u"本机照片", u"保存的图片", u"录制的电视"},
     nullptr, nullptr, nullptr},
    // L: Сохраненные фотографии (Saved Pictures), Записанные телепередачи (Recorded TV)
    {u"ru-RU", true, u"Библиотеки",
     {u"Документы", u"Музыка", u"Изображения", u"Видео", u"Альбом камеры", u"Сохраненные фотографии",
      u"Записанные телепередачи"},
     nullptr, nullptr, nullptr},
    // L: Immagini salvate, Programmi TV registrati
    {u"it-IT", true, u"Raccolte",
     {u"Documenti", u"Musica", u"Immagini", u"Video", u"Rullino", u"Immagini salvate", u"Programmi TV registrati"},
     u"Computer", nullptr, nullptr},
    // L: Imagens da Câmera, Imagens Salvas, TV Gravada
    {u"pt-BR", false, u"Bibliotecas",
     {u"Documentos", u"Músicas", u"Imagens", u"Vídeos", u"Imagens da Câmera", u"Imagens Salvas",
      u"TV Gravada"},
     nullptr, nullptr, nullptr},
    // L: Opgeslagen afbeeldingen, Opgenomen tv
    {u"nl-NL", true, u"Bibliotheken",
     {u"Documenten", u"Muziek", u"Afbeeldingen", u"Video's", u"Camera-album", u"Opgeslagen afbeeldingen",
      u"Opgenomen tv"},
     nullptr, nullptr, nullptr},
    // L: Zapisane obrazy, Nagrane programy TV
    {u"pl-PL", true, u"Biblioteki",
     {u"Dokumenty", u"Muzyka", u"Obrazy", u"Wideo", u"Z aparatu", u"Zapisane obrazy", u"Nagrane programy TV"},
     nullptr, nullptr, nullptr},
};
const LanguageRow& kEnglish = kLanguages[0];

std::u16string BaseLanguage(const std::u16string& tag) { return tag.substr(0, tag.find(u'-')); }

// Its own row (the tag, or the tag with more subtags after it), else the row that serves its base
// language, else null.
const LanguageRow* OwnOrBaseRow(const std::u16string& tag) {
    for (const LanguageRow& row : kLanguages)
        if (EqualFolded(tag, row.tag) || StartsWithFolded(tag, row.tag + std::u16string(u"-"))) return &row;
    for (const LanguageRow& row : kLanguages)
        if (row.serves_base && EqualFolded(BaseLanguage(tag), BaseLanguage(row.tag))) return &row;
    return nullptr;
}

const LanguageRow& RowOf(const std::u16string& tag) {
    const LanguageRow* row = OwnOrBaseRow(tag);
    return row != nullptr ? *row : kEnglish;
}

const char16_t* OrEnglish(const char16_t* name, const char16_t* english) { return name != nullptr ? name : english; }

std::u16string Stem(const std::u16string& file_name) {
    const std::size_t dot = file_name.find_last_of(u'.');
    return dot == std::u16string::npos || dot == 0 ? file_name : file_name.substr(0, dot);
}

// "@MODULE,-N" or "@<path>\MODULE,-N" for a module of the shell's strings: N, or 0 when the text is
// no such reference.
int ShellResource(const std::u16string& text) {
    if (text.empty() || text[0] != u'@') return 0;
    const std::size_t comma = text.rfind(u',');
    if (comma == std::u16string::npos) return 0;
    std::u16string module = text.substr(1, comma - 1);
    const std::size_t slash = module.find_last_of(u"\\/");
    if (slash != std::u16string::npos) module = module.substr(slash + 1);
    bool known = false;
    for (const char16_t* shell_module : kModules) known = known || EqualFolded(module, shell_module);
    if (!known) return 0;
    const std::u16string number = text.substr(comma + 1);
    if (number.size() < 2 || number[0] != u'-' || number.size() > 7) return 0;
    int id = 0;
    for (std::size_t i = 1; i < number.size(); ++i) {
        if (number[i] < u'0' || number[i] > u'9') return 0;
        id = id * 10 + (number[i] - u'0');
    }
    return id;
}

}  // namespace

bool HasNamesFor(const std::u16string& language) { return OwnOrBaseRow(language) != nullptr; }

std::u16string LibraryDisplayName(const std::u16string& name_element, const std::u16string& file_name,
                                  const std::u16string& language) {
    if (name_element.empty()) return Stem(file_name);
    if (name_element[0] != u'@') return name_element;
    const int id = ShellResource(name_element);
    for (const NameResource& resource : kLibraryResources)
        if (resource.id == id) return RowOf(language).libraries[resource.library];
    return Stem(file_name);  // a resource that cannot be had: the file's own name
}

std::u16string LibrariesFolderDisplayName(const std::u16string& language) { return RowOf(language).libraries_folder; }

std::u16string ComputerDisplayName(const std::u16string& language, unsigned version) {
    const LanguageRow& row = RowOf(language);
    if (version >= kWindows81) return OrEnglish(row.this_pc, kEnglish.this_pc);
    return OrEnglish(row.computer, kEnglish.computer);
}

std::u16string NetworkDisplayName(const std::u16string& language) {
    return OrEnglish(RowOf(language).network, kEnglish.network);
}

}  // namespace detail
}  // namespace emu
