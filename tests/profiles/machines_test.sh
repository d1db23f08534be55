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
# Windows 7 has none of the folders that came with Windows 8.1.
check "Windows 7: no Camera Roll library" "$(no_name '{2B20DF75-1EDA-4039-8097-38798227D5B7}')" "$tool" list --profile "$here/windows7_files" '{2B20DF75-1EDA-4039-8097-38798227D5B7}'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
