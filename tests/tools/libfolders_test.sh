#!/usr/bin/env bash
# Runs the built libfolders on a small directory of .library-ms files and compares what it prints.
set -u
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
profiles=$(cd "$here/../profiles" && pwd)
passed=0
failed=0
check() {  # name, expected file or text, command...
  local name=$1 expected=$2
  shift 2
  local out
  out=$("$@" 2>&1)
  if [ "$out" == "$expected" ]; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED %s\n--- expected\n%s\n--- got\n%s\n' "$name" "$expected" "$out"; fi
}
check_status() {  # name, status, pattern, command...
  local name=$1 status=$2 pattern=$3
  shift 3
  local out rc
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" -eq "$status" ] && grep -q -- "$pattern" <<<"$out"; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED %s (status %s)\n%s\n' "$name" "$rc" "$out"; fi
}

check "all libraries, in name order" "$(cat "$here/expected_all.txt")" \
  "$tool" list --profile "$profiles/own_libraries" '{A302545D-DEFF-464b-ABE8-61C8648D939B}'
check "all libraries, with no name given" "$(cat "$here/expected_all.txt")" \
  "$tool" list --profile "$profiles/own_libraries"
check "files shaped as Windows writes them: every folder, in order" "$(cat "$here/expected_windows.txt")" \
  "$tool" list --profile "$profiles/windows7_files"
check "a library with no locations" "" "$tool" list --profile "$profiles/windows7_files" EMPTY.library-ms
check "one library by its parsing name" "$(printf 'E:\\Archive\\2025\nE:\\Archive\\2026')" \
  "$tool" list --profile "$profiles/own_libraries" ARCHIVE.library-ms
check "a file that is no library" "" "$tool" list --profile "$profiles/own_libraries" Broken.library-ms
check "the built-in profile's Music" "$(printf 'C:\\Users\\User\\Music\nC:\\Users\\Public\\Music')" \
  "$tool" list '{2112AB0A-C86A-4FFE-A368-0DE96E47012E}'
check_status "an unknown name" 1 "0x80000040 ERR_OPERATION_FAILED: no library or known folder has that name" \
  "$tool" list Nothing.library-ms
check "lookup by parsing name" "$(printf 'Documents.library-ms\tDocuments')" "$tool" lookup Documents.library-ms
check "lookup of the Libraries folder" "$(printf '{A302545D-DEFF-464b-ABE8-61C8648D939B}\tLibraries')" \
  "$tool" lookup '{A302545D-DEFF-464b-ABE8-61C8648D939B}'
check "lookup in a profile" "$(printf 'archive.library-ms\tarchive')" \
  "$tool" lookup --profile "$profiles/own_libraries" Archive.library-ms
check "the four standard libraries" \
  "$(printf 'Documents.library-ms\tDocuments\nMusic.library-ms\tMusic\nPictures.library-ms\tPictures\nVideos.library-ms\tVideos')" \
  "$tool" libraries
check_status "lookup of a known folder that is no library" 1 "LookupByIdList failed: 0x8000004B ERR_NOT_FOUND" \
  "$tool" lookup '{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}'
check_status "lookup of an unknown name" 1 "LookupByName failed: 0x8000004B ERR_NOT_FOUND" "$tool" lookup nothing
check_status "no command" 2 "usage:" "$tool"
check_status "list with two names" 2 "list takes one library name or GUID" "$tool" list a b
check_status "lookup with no name" 2 "lookup takes one library name or GUID" "$tool" lookup
check_status "check with a name" 2 "check takes no argument" "$tool" check Documents.library-ms
check_status "help" 0 "usage: libfolders list" "$tool" --help
check_status "a missing profile directory" 1 "cannot read" "$tool" list --profile "$here/none" x

# A German user's machine: display names from <name>, parsing names the file names.
check "a German user's libraries" \
  "$(printf 'Documents.library-ms\tDokumente\nMusic.library-ms\tMusik\nPictures.library-ms\tBilder\nProjekte.library-ms\tProjektarbeit')" \
  "$tool" libraries --profile "$profiles/german_user"
check "a German user's library by its file name" 'D:\Projekte' "$tool" list --profile "$profiles/german_user" Projekte.library-ms
check "lookup in German" "$(printf 'Music.library-ms\tMusik')" "$tool" lookup --profile "$profiles/german_user" MUSIC.library-ms
check "the German Libraries folder" "$(printf '{A302545D-DEFF-464b-ABE8-61C8648D939B}\tBibliotheken')" \
  "$tool" lookup --profile "$profiles/german_user" '{A302545D-DEFF-464b-ABE8-61C8648D939B}'
check_status "a display name is no name to look up" 1 "LookupByName failed: 0x8000004B ERR_NOT_FOUND" \
  "$tool" lookup --profile "$profiles/german_user" Dokumente
# Missing and offline locations are left out; file urls are paths.
check "only the locations that can be reached, in order" \
  "$(printf 'C:\\Users\\Public\\Music\nD:\\Projects\\Team Alt\n\\\\fileserver\\teamwork\\Ablage\n\\\\nas\\archiv\\2025\nD:\\Projects\\Neu')" \
  "$tool" list --profile "$profiles/unreachable_folders"
check "libraries with locations that cannot be reached are still named" \
  "$(printf 'Music.library-ms\tMusic\nTeam.library-ms\tTeam')" "$tool" libraries --profile "$profiles/unreachable_folders"
check_status "a known folder that is missing" 1 "InitDone failed: 0x80000040 ERR_OPERATION_FAILED" \
  "$tool" list --profile "$profiles/unreachable_folders" '{4BD8D571-6D19-48D3-BE97-422220080E43}'
check_status "the list of a known folder that is missing" 1 "LookupByName failed: 0x8000004B ERR_NOT_FOUND" \
  "$tool" lookup --profile "$profiles/unreachable_folders" '{4BD8D571-6D19-48D3-BE97-422220080E43}'
# Library files on the Desktop are no libraries of the Libraries folder.
check "the Libraries folder's library, not the Desktop's file of that name" 'D:\Work\Projects' \
  "$tool" list --profile "$profiles/desktop_library_files" Projects.library-ms
check "the Libraries folder without the Desktop's files" "$(printf 'Projects.library-ms\tProjects')" \
  "$tool" libraries --profile "$profiles/desktop_library_files"
check "lookup finds the Libraries folder's library" "$(printf 'Projects.library-ms\tProjects')" \
  "$tool" lookup --profile "$profiles/desktop_library_files" projects.library-ms
check_status "a name only the Desktop has" 1 "LookupByName failed: 0x8000004B ERR_NOT_FOUND" \
  "$tool" lookup --profile "$profiles/desktop_library_files" Reisen.library-ms
check_status "a profile with a setting that is not known" 1 "unknown setting" \
  "$tool" list --profile "$profiles/misspelt_setting"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
