#!/usr/bin/env bash
# Runs the built libfolders on a small directory of .library-ms files and compares what it prints.
set -u
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
profiles=$(cd "$here/../profiles" && pwd)
passed=0
failed=0
check() {  # name, expected output, command...: status 0, nothing on stderr
  local name=$1 expected=$2
  shift 2
  local out err rc
  out=$("$@" 2>"$errors"); rc=$?
  err=$(cat "$errors")
  if [ "$out" == "$expected" ] && [ "$rc" -eq 0 ] && [ -z "$err" ]; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED %s (status %s)\n--- expected\n%s\n--- got\n%s\n--- stderr\n%s\n' "$name" "$rc" "$expected" "$out" "$err"; fi
}
check_status() {  # name, status, pattern, command...
  local name=$1 status=$2 pattern=$3
  shift 3
  local out rc
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" -eq "$status" ] && grep -q -- "$pattern" <<<"$out"; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED %s (status %s)\n%s\n' "$name" "$rc" "$out"; fi
}
check_error() {  # name, status, the one line on stderr, expected output, command...
  local name=$1 status=$2 line=$3 expected=$4
  shift 4
  local out err rc
  out=$("$@" 2>"$errors"); rc=$?
  err=$(cat "$errors")
  if [ "$rc" -eq "$status" ] && [ "$err" == "$line" ] && [ "$out" == "$expected" ]; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED %s (status %s)\n--- stderr\n%s\n--- expected\n%s\n--- output\n%s\n' "$name" "$rc" "$err" "$line" "$out"; fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
errors=$work/stderr
usage_line='usage: libfolders list|lookup NAME|GUID, libraries, check, record DIR, replay DIR [--profile DIR]'

# A file that is no library is named, and the others are listed.
broken='libfolders: Broken.library-ms: the shell cannot load it as a library (0x8007000D: line 1: Start tag expected, '"'"'<'"'"' not found); its folders are left out'
check_error "all libraries, in name order" 1 "$broken" "$(cat "$here/expected_all.txt")" \
  "$tool" list --profile "$profiles/own_libraries" '{A302545D-DEFF-464b-ABE8-61C8648D939B}'
check_error "all libraries, with no name given" 1 "$broken" "$(cat "$here/expected_all.txt")" \
  "$tool" list --profile "$profiles/own_libraries"
check_error "files shaped as Windows writes them: every folder, in order" 1 \
  'libfolders: Damaged.library-ms: the shell cannot load it as a library (0x8007000D: line 14: Premature end of data in tag simpleLocation line 13); its folders are left out' \
  "$(cat "$here/expected_windows.txt")" "$tool" list --profile "$profiles/windows7_files"
check "a library with no locations" "" "$tool" list --profile "$profiles/windows7_files" EMPTY.library-ms
check "one library by its parsing name" "$(printf 'E:\\Archive\\2025\nE:\\Archive\\2026')" \
  "$tool" list --profile "$profiles/own_libraries" ARCHIVE.library-ms
check_error "a file that is no library" 1 'libfolders: Broken.library-ms: the shell cannot load it as a library (0x8007000D: line 1: Start tag expected, '"'"'<'"'"' not found)' "" \
  "$tool" list --profile "$profiles/own_libraries" Broken.library-ms
check_error "libraries names the rest" 1 'libfolders: Broken.library-ms: the shell cannot load it as a library (0x8007000D: line 1: Start tag expected, '"'"'<'"'"' not found)' \
  "$(printf 'archive.library-ms\tarchive\nProjects.library-ms\tProjects')" \
  "$tool" libraries --profile "$profiles/own_libraries"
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
check_error "lookup of a known folder that is no library" 1 \
  "libfolders: LookupByIdList of the list found for {B4BFCC3A-DB2C-424C-B029-7FE99A87C641} failed: 0x8000004B ERR_NOT_FOUND: the resolver names only libraries and the Libraries folder, and this is neither" "" \
  "$tool" lookup '{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}'
check_status "lookup of an unknown name" 1 "LookupByName of nothing failed: 0x8000004B ERR_NOT_FOUND" "$tool" lookup nothing
# Usage errors: the problem and a short usage line, status 2, nothing done.
while IFS='|' read -r problem args; do
  read -r -a words <<<"$args"
  check_error "usage: $problem" 2 "$(printf 'libfolders: %s\n%s\n       (libfolders --help says more)' "$problem" "$usage_line")" "" \
    "$tool" "${words[@]}"
done <<'CASES'
no command given|
list takes one library name or GUID|list a b
lookup takes one library name or GUID|lookup
check takes no argument|check Documents.library-ms
unknown option --bogus|list --bogus
unknown option --profile=x|list --profile=x Documents.library-ms
unknown command lsit|lsit
--profile is given twice|list --profile /a --profile /b Documents.library-ms
unknown command lsit|help lsit
help takes one command at most|help list lookup
help takes no --profile|help --profile x
CASES
check_error "usage: an empty profile directory" 2 \
  "$(printf 'libfolders: --profile needs a directory\n%s\n       (libfolders --help says more)' "$usage_line")" "" \
  "$tool" list --profile '' Documents.library-ms
check_status "help" 0 "usage: libfolders list" "$tool" --help
check_error "a missing profile directory" 1 "libfolders: cannot use the profile $here/none: no such directory" "" \
  "$tool" list --profile "$here/none" x
check_error "a profile that is a file" 1 \
  "libfolders: cannot use the profile $here/expected_all.txt: not a directory (--profile names the directory that holds the library files)" "" \
  "$tool" list --profile "$here/expected_all.txt" x
check_status "one command's help" 0 "^usage: libfolders record DIR \[--profile DIR\]$" "$tool" help record
check_status "after a command, that command's help" 0 "^Example: libfolders lookup " "$tool" lookup x --help
check_status "after an unknown command, all of it" 0 "^Commands:$" "$tool" lsit --help

# A German user's machine: display names from <name>, parsing names the file names.
check "a German user's libraries" \
  "$(printf 'Documents.library-ms\tDokumente\nMusic.library-ms\tMusik\nPictures.library-ms\tBilder\nProjekte.library-ms\tProjektarbeit')" \
  "$tool" libraries --profile "$profiles/german_user"
check "a German user's library by its file name" 'D:\Projekte' "$tool" list --profile "$profiles/german_user" Projekte.library-ms
check "lookup in German" "$(printf 'Music.library-ms\tMusik')" "$tool" lookup --profile "$profiles/german_user" MUSIC.library-ms
check "the German Libraries folder" "$(printf '{A302545D-DEFF-464b-ABE8-61C8648D939B}\tBibliotheken')" \
  "$tool" lookup --profile "$profiles/german_user" '{A302545D-DEFF-464b-ABE8-61C8648D939B}'
check_status "a display name is no name to look up" 1 "LookupByName of Dokumente failed: 0x8000004B ERR_NOT_FOUND" \
  "$tool" lookup --profile "$profiles/german_user" Dokumente
# Missing and offline locations are left out; file urls are paths.
check "only the locations that can be reached, in order" \
  "$(printf 'C:\\Users\\Public\\Music\nD:\\Projects\\Team Alt\n\\\\fileserver\\teamwork\\Ablage\n\\\\nas\\archiv\\2025\nD:\\Projects\\Neu')" \
  "$tool" list --profile "$profiles/unreachable_folders"
check "libraries with locations that cannot be reached are still named" \
  "$(printf 'Music.library-ms\tMusic\nTeam.library-ms\tTeam')" "$tool" libraries --profile "$profiles/unreachable_folders"
check_status "a known folder that is missing" 1 "InitDone of {4BD8D571-6D19-48D3-BE97-422220080E43} failed: 0x80000040 ERR_OPERATION_FAILED" \
  "$tool" list --profile "$profiles/unreachable_folders" '{4BD8D571-6D19-48D3-BE97-422220080E43}'
check_status "the list of a known folder that is missing" 1 "LookupByName of {4BD8D571-6D19-48D3-BE97-422220080E43} failed: 0x8000004B ERR_NOT_FOUND" \
  "$tool" lookup --profile "$profiles/unreachable_folders" '{4BD8D571-6D19-48D3-BE97-422220080E43}'
# Library files on the Desktop are no libraries of the Libraries folder.
check "the Libraries folder's library, not the Desktop's file of that name" 'D:\Work\Projects' \
  "$tool" list --profile "$profiles/desktop_library_files" Projects.library-ms
check "the Libraries folder without the Desktop's files" "$(printf 'Projects.library-ms\tProjects')" \
  "$tool" libraries --profile "$profiles/desktop_library_files"
check "lookup finds the Libraries folder's library" "$(printf 'Projects.library-ms\tProjects')" \
  "$tool" lookup --profile "$profiles/desktop_library_files" projects.library-ms
check_status "a name only the Desktop has" 1 "LookupByName of Reisen.library-ms failed: 0x8000004B ERR_NOT_FOUND" \
  "$tool" lookup --profile "$profiles/desktop_library_files" Reisen.library-ms
check_status "a profile with a setting that is not known" 1 "unknown setting" \
  "$tool" list --profile "$profiles/misspelt_setting"
# Near misses of the names a profile is read by would be passed over: each is named with the name meant.
while IFS='|' read -r made meant kind how; do
  near=$work/near-$RANDOM
  mkdir -p "$near/$(dirname "$made")"
  cp "$profiles/german_user/Music.library-ms" "$near"
  if [ "$kind" = directory ]; then mkdir "$near/$made"; else printf 'language de-DE\n' >"$near/$made"; fi
  check_error "a near miss: $made" 1 "libfolders: $near: $made is not read: the profile's $kind is named $meant, $how" "" \
    "$tool" libraries --profile "$near"
done <<'CASES'
Profile.txt|profile.txt|file|in this letter case
profile.txt.txt|profile.txt|file|with one .txt
desktop|Desktop|directory|in this letter case
publiclibraries|PublicLibraries|directory|in this letter case
PUBLICDESKTOP|PublicDesktop|directory|in this letter case
CASES
# A user's name and profile folder that no Windows has are refused with their line.
while IFS='|' read -r setting problem; do
  odd=$work/odd-$RANDOM
  mkdir "$odd"
  printf '# a profile\n%s\n' "$setting" >"$odd/profile.txt"
  check_error "profile.txt: $setting" 1 "libfolders: $odd/profile.txt:2: ${setting%% *} \"${setting#* }\" cannot be used: $problem" "" \
    "$tool" libraries --profile "$odd"
done <<'CASES'
user Anna:Berg|it holds :, which no user's name holds (" / \ [ ] : ; | = , + * ? < > or a control character)
user "Anna"|it holds ", which no user's name holds (" / \ [ ] : ; | = , + * ? < > or a control character)
user ..\Admin|it holds \, which no user's name holds (" / \ [ ] : ; | = , + * ? < > or a control character)
home Users\Anna|not an absolute path (such as C:\Users\Anna or \\server\share\Anna)
home C:\Users\"Anna"|it holds ", which no folder's path holds past its drive (" : * ? < > | or a control character)
home C:\Users\Anna:Berg|it holds :, which no folder's path holds past its drive (" : * ? < > | or a control character)
CASES
check "a profile folder on a share" "$(printf 'Music.library-ms\tMusik')" "$tool" libraries --profile "$(
  mkdir "$work/share" && cp "$profiles/german_user/Music.library-ms" "$profiles/german_user/profile.txt" "$work/share" &&
  printf 'home \\\\server\\home\\anna\n' >>"$work/share/profile.txt" && echo "$work/share")"

# Every failure is one line: a newline or tab in a name is escaped, a name of 100,000 letters shortened.
check_error "a name with a newline" 1 \
  'libfolders: LookupByName of x\x0Ay\x09z failed: 0x8000004B ERR_NOT_FOUND: no library or known folder has that name or item identifier list' "" \
  "$tool" lookup "$(printf 'x\ny\tz')"
long=$(head -c 100000 /dev/zero | tr '\0' a)
out=$("$tool" lookup "${long}END" 2>&1); rc=$?
if [ "$rc" -eq 1 ] && [ "$(wc -l <<<"$out")" -eq 1 ] && [ "${#out}" -lt 600 ] &&
   grep -q '^libfolders: LookupByName of a*\.\.\. (100003 bytes in all) \.\.\.a*END failed: 0x8000004B ' <<<"$out"; then
  passed=$((passed + 1)); else failed=$((failed + 1)); printf 'FAILED a name of 100,000 letters (status %s, %s characters)\n' "$rc" "${#out}"; fi
# The same for what the emulation's readers say: a directory's name with a newline, a value of 100,000 letters.
newline_dir=$work/$'two\nlines'
mkdir "$newline_dir" && printf 'langauge de-DE\n' >"$newline_dir/profile.txt"
out=$("$tool" libraries --profile "$newline_dir" 2>&1); rc=$?
if [ "$rc" -eq 1 ] && [ "$(wc -l <<<"$out")" -eq 1 ] && grep -qF "$work/two\x0Alines/profile.txt:1: unknown setting" <<<"$out"; then
  passed=$((passed + 1)); else failed=$((failed + 1)); printf 'FAILED a profile directory with a newline (status %s)\n%s\n' "$rc" "$out"; fi
mkdir "$work/long-value" && printf 'language %s\n' "$long" >"$work/long-value/profile.txt"
out=$("$tool" libraries --profile "$work/long-value" 2>&1); rc=$?
if [ "$rc" -eq 1 ] && [ "${#out}" -lt 1100 ] && grep -q '^libfolders: .*/profile.txt:1: "a*\.\.\. ([0-9]* bytes in all) \.\.\.a*" is no language tag' <<<"$out"; then
  passed=$((passed + 1)); else failed=$((failed + 1)); printf 'FAILED a setting of 100,000 letters (status %s, %s characters)\n' "$rc" "${#out}"; fi
check_error "usage: a command with a newline" 2 "$(printf 'libfolders: unknown command bad\\x0Acmd\n%s\n       (libfolders --help says more)' "$usage_line")" "" \
  "$tool" "$(printf 'bad\ncmd')"

if [ -w /dev/full ]; then
  check_error "output that cannot be written" 1 "libfolders: cannot write the output: No space left on device" "" \
    sh -c '"$0" list >/dev/full' "$tool"
  # More than stdio's buffer holds: the write fails before the end, and is named all the same.
  w11=$profiles/windows11_user
  check_status "check's output is longer than a stdio buffer" 0 "^1[0-9]\{4\}$" sh -c '"$0" check --profile "$1" | wc -c' "$tool" "$w11"
  check_error "check's output that cannot be written" 1 "libfolders: cannot write the output: No space left on device" "" \
    sh -c '"$0" check --profile "$1" >/dev/full' "$tool" "$w11"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
