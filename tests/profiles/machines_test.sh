#!/usr/bin/env bash
# The machines of Windows 8.1 to 11 in this folder, through the plug-in (libfolders list, lookup,
# libraries), against what Windows gives for them: the documented default paths of their known
# folders, moved where the profile moves them, the names of the standard libraries in the user's
# language, and locations written as shell: and web urls in the forms Windows resolves them to.
set -u
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
passed=0
failed=0
check() {  # name, expected text, command...
  local name=$1 expected=$2
  shift 2
  local out
  out=$("$@" 2>&1)
  if [ "$out" == "$expected" ]; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED %s\n--- expected\n%s\n--- got\n%s\n' "$name" "$expected" "$out"; fi
}
lines() { printf '%s\n' "$@"; }
all='{A302545D-DEFF-464b-ABE8-61C8648D939B}'
no_name() { echo "libfolders: InitDone of $1 failed: 0x80000040 ERR_OPERATION_FAILED: no library or known folder has that name, or it cannot be loaded"; }
not_found() { echo "libfolders: LookupByName of $1 failed: 0x8000004B ERR_NOT_FOUND: no library or known folder has that name or item identifier list"; }

w11=$here/windows11_user
check "Windows 11: the six libraries of a new account, named from shell32 and windows.storage" "$(lines \
  $'CameraRoll.library-ms\tCamera Roll' $'Documents.library-ms\tDocuments' $'Music.library-ms\tMusic' \
  $'Pictures.library-ms\tPictures' $'SavedPictures.library-ms\tSaved Pictures' $'Videos.library-ms\tVideos')" \
  "$tool" libraries --profile "$w11"
check "Windows 11: Camera Roll and Saved Pictures lie below the user's Pictures" "$(lines \
  'C:\Users\Anna\Pictures\Camera Roll' 'C:\Users\Anna\Documents' 'C:\Users\Public\Documents' \
  'C:\Users\Anna\Music' 'C:\Users\Public\Music' 'C:\Users\Anna\Pictures' 'C:\Users\Public\Pictures' \
  'C:\Users\Anna\Pictures\Saved Pictures' 'C:\Users\Anna\Videos' 'C:\Users\Public\Videos')" \
  "$tool" list --profile "$w11" "$all"
check "Windows 11: Camera Roll's library by its known folder" 'C:\Users\Anna\Pictures\Camera Roll' \
  "$tool" list --profile "$w11" '{2B20DF75-1EDA-4039-8097-38798227D5B7}'
check "Windows 11: Saved Pictures' library by its known folder" 'C:\Users\Anna\Pictures\Saved Pictures' \
  "$tool" list --profile "$w11" '{E25B5812-BE88-4BD9-94B0-29233477B6C3}'
check "Windows 11: the resolver names Camera Roll's library from its known folder's list" \
  $'CameraRoll.library-ms\tCamera Roll' "$tool" lookup --profile "$w11" '{2B20DF75-1EDA-4039-8097-38798227D5B7}'

de=$here/windows10_german
check "Windows 10 in German: the same libraries with German names" "$(lines \
  $'CameraRoll.library-ms\tEigene Aufnahmen' $'Documents.library-ms\tDokumente' $'Music.library-ms\tMusik' \
  $'Pictures.library-ms\tBilder' $'SavedPictures.library-ms\tGespeicherte Bilder' $'Videos.library-ms\tVideos')" \
  "$tool" libraries --profile "$de"
check "Windows 10 in German: Saved Pictures by its parsing name" $'SavedPictures.library-ms\tGespeicherte Bilder' \
  "$tool" lookup --profile "$de" savedpictures.library-ms
check "Windows 10 in German: the display name finds no library" "$(no_name 'Eigene Aufnahmen')" "$tool" list --profile "$de" 'Eigene Aufnahmen'

one=$here/onedrive_backup
check "OneDrive's backup: Documents and Pictures (and Camera Roll below them) under OneDrive" "$(lines \
  'C:\Users\Anna\OneDrive\Pictures\Camera Roll' 'C:\Users\Anna\OneDrive\Documents' 'C:\Users\Public\Documents' \
  'C:\Users\Anna\Music' 'C:\Users\Public\Music' 'C:\Users\Anna\OneDrive\Pictures' 'C:\Users\Public\Pictures')" \
  "$tool" list --profile "$one"

web=$here/shell_and_web_locations
check "shell: and web locations as Windows resolves them; Computer is no storage; an offline share is left out" "$(lines \
  'C:\Users\Public\Recorded TV' 'C:\Users\Lena\Videos' \
  'C:\Users\Lena\Documents' 'C:\Users\Public\Documents\Vorlagen' \
  'C:\Users\Public\Recorded TV' \
  '\\nas@5005\DavWWWRoot\fotos\2026' '\\cloud.example.org@SSL\DavWWWRoot\remote.php\dav\files\anna\Projekte Alt')" \
  "$tool" list --profile "$web"
check "the public libraries' Recorded TV among the user's, in name order" "$(lines \
  $'Aufnahmen.library-ms\tAufnahmen' $'Dokumente.library-ms\tDokumente' $'RecordedTV.library-ms\tRecorded TV' \
  $'Web.library-ms\tWeb')" "$tool" libraries --profile "$web"
check "Recorded TV's library by its known folder" 'C:\Users\Public\Recorded TV' \
  "$tool" list --profile "$web" '{1A6FDBA2-F42D-4358-A798-B74D745926C5}'
# Users of three other scripts: their names, their folders, their own libraries, and a Pictures that
# OneDrive's backup moved to a folder it names in the user's language.
ja=$here/windows11_japanese
check "Japanese: the libraries in Japanese, the user's own named by its file" "$(lines \
  $'CameraRoll.library-ms\tカメラ ロール' $'Documents.library-ms\tドキュメント' $'Music.library-ms\tミュージック' \
  $'Pictures.library-ms\tピクチャ' $'SavedPictures.library-ms\t保存済みの写真' $'Videos.library-ms\tビデオ' \
  $'仕事.library-ms\t仕事')" "$tool" libraries --profile "$ja"
check "Japanese: the folders, in the order of the upper-cased file names (仕事 after Videos)" "$(lines \
  'C:\Users\佐藤美咲\OneDrive\画像\カメラ ロール' 'C:\Users\佐藤美咲\Documents' 'C:\Users\Public\Documents' \
  'C:\Users\佐藤美咲\Music' 'C:\Users\Public\Music' 'C:\Users\佐藤美咲\OneDrive\画像' 'C:\Users\Public\Pictures' \
  'C:\Users\佐藤美咲\OneDrive\画像\Saved Pictures' 'C:\Users\佐藤美咲\Videos' 'C:\Users\Public\Videos' \
  'D:\仕事\見積書' 'C:\Users\佐藤美咲\Documents\請求書')" "$tool" list --profile "$ja" "$all"
check "Japanese: the Pictures library ピクチャ holds OneDrive's 画像" "$(lines \
  'C:\Users\佐藤美咲\OneDrive\画像' 'C:\Users\Public\Pictures')" "$tool" list --profile "$ja" '{A990AE9F-A03B-4E80-94BC-9912D7504104}'
check "Japanese: the resolver names the Pictures library from its known folder's list" $'Pictures.library-ms\tピクチャ' \
  "$tool" lookup --profile "$ja" '{A990AE9F-A03B-4E80-94BC-9912D7504104}'
check "Japanese: the Libraries folder is ライブラリ" $'{A302545D-DEFF-464b-ABE8-61C8648D939B}\tライブラリ' \
  "$tool" lookup --profile "$ja" "$all"
check "Japanese: the user's own library by its name, A-Z in any case" $'仕事.library-ms\t仕事' \
  "$tool" lookup --profile "$ja" '仕事.LIBRARY-MS'
check "Japanese: a display name finds no library" "$(not_found 'ピクチャ')" \
  "$tool" lookup --profile "$ja" 'ピクチャ'

ru=$here/windows10_russian
check "Russian: the libraries in Russian, the user's own after the standard ones" "$(lines \
  $'CameraRoll.library-ms\tАльбом камеры' $'Documents.library-ms\tДокументы' $'Music.library-ms\tМузыка' \
  $'Pictures.library-ms\tИзображения' $'SavedPictures.library-ms\tСохраненные фотографии' $'Videos.library-ms\tВидео' \
  $'Проекты.library-ms\tПроекты')" "$tool" libraries --profile "$ru"
check "Russian: Documents and Pictures in OneDrive, Camera Roll and Saved Pictures keep their English folders" "$(lines \
  'C:\Users\Иван Петров\OneDrive\Изображения\Camera Roll' 'C:\Users\Иван Петров\OneDrive\Документы' 'C:\Users\Public\Documents' \
  'C:\Users\Иван Петров\Music' 'C:\Users\Public\Music' 'C:\Users\Иван Петров\OneDrive\Изображения' 'C:\Users\Public\Pictures' \
  'C:\Users\Иван Петров\OneDrive\Изображения\Saved Pictures' 'C:\Users\Иван Петров\Videos' 'C:\Users\Public\Videos' \
  'D:\Проекты\Отчёты' 'D:\Проекты\Архив 2025')" "$tool" list --profile "$ru" "$all"
check "Russian: Camera Roll's library Альбом камеры from its known folder's list" $'CameraRoll.library-ms\tАльбом камеры' \
  "$tool" lookup --profile "$ru" '{2B20DF75-1EDA-4039-8097-38798227D5B7}'
# The resolver folds A-Z alone (the C runtime in the C locale); the shell folds every letter.
check "Russian: the resolver finds Проекты with its ASCII letters in another case" $'Проекты.library-ms\tПроекты' \
  "$tool" lookup --profile "$ru" 'Проекты.LIBRARY-MS'
check "Russian: the resolver does not fold Cyrillic letters" "$(not_found 'ПРОЕКТЫ.library-ms')" \
  "$tool" lookup --profile "$ru" 'ПРОЕКТЫ.library-ms'
check "Russian: the enumerator leaves the name to the shell, which folds them" "$(lines 'D:\Проекты\Отчёты' 'D:\Проекты\Архив 2025')" \
  "$tool" list --profile "$ru" 'ПРОЕКТЫ.LIBRARY-MS'

fr=$here/windows11_french
check "French: the libraries in French, Vacances d'été before Videos in NTFS order" "$(lines \
  $'CameraRoll.library-ms\tPellicule' $'Documents.library-ms\tDocuments' $'Music.library-ms\tMusique' \
  $'Pictures.library-ms\tImages' $'SavedPictures.library-ms\tImages enregistrées' \
  $"Vacances d'été.library-ms"$'\t'"Vacances d'été" $'Videos.library-ms\tVidéos')" "$tool" libraries --profile "$fr"
check "French: Pictures in OneDrive's Images, with Pellicule and Saved Pictures in it" "$(lines \
  'C:\Users\Élodie Lefèvre\OneDrive\Images\Pellicule' 'C:\Users\Élodie Lefèvre\Documents' 'C:\Users\Public\Documents' \
  'C:\Users\Élodie Lefèvre\Music' 'C:\Users\Public\Music' 'C:\Users\Élodie Lefèvre\OneDrive\Images' 'C:\Users\Public\Pictures' \
  'C:\Users\Élodie Lefèvre\OneDrive\Images\Saved Pictures' 'D:\Photos\Été 2026' 'C:\Users\Élodie Lefèvre\OneDrive\Images\Côte d’Azur' \
  'C:\Users\Élodie Lefèvre\Videos' 'C:\Users\Public\Videos')" "$tool" list --profile "$fr" "$all"
check "French: Saved Pictures' library Images enregistrées from its known folder's list" \
  $'SavedPictures.library-ms\tImages enregistrées' "$tool" lookup --profile "$fr" '{E25B5812-BE88-4BD9-94B0-29233477B6C3}'
check "French: the resolver finds Vacances d'été with its ASCII letters in another case" \
  $"Vacances d'été.library-ms"$'\t'"Vacances d'été" "$tool" lookup --profile "$fr" "VACANCES D'éTé.library-ms"
check "French: the resolver does not fold É and é" "$(not_found "VACANCES D'ÉTÉ.LIBRARY-MS")" \
  "$tool" lookup --profile "$fr" "VACANCES D'ÉTÉ.LIBRARY-MS"

# A language the emulated shell has no names for: English, and a note that says so.
pt=$here/windows10_portuguese
check "European Portuguese: English names (not Brazilian Portuguese), and a note naming the tag" "$(lines \
  'note the emulated shell has no names in the UI language pt-PT: it shows the English ones' \
  $'Documents.library-ms\tDocuments' $'Pictures.library-ms\tPictures')" "$tool" libraries --profile "$pt"

# Windows 7 has none of the folders that came with Windows 8.1.
check "Windows 7: no Camera Roll library" "$(no_name '{2B20DF75-1EDA-4039-8097-38798227D5B7}')" "$tool" list --profile "$here/windows7_files" '{2B20DF75-1EDA-4039-8097-38798227D5B7}'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
