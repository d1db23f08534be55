#!/usr/bin/env bash
# libfolders.exe under Wine: the real shell there has the known-folder manager but no libraries.
set -u
wine_run=$1
tool=$2
version=$3
passed=0
failed=0
check() {  # name, status, expected output (a pattern for stderr, exact for stdout), arguments...
  local name=$1 status=$2 pattern=$3
  shift 3
  local out rc
  out=$("$wine_run" "$tool" "$@" 2>&1); rc=$?
  out=${out//$'\r'/}
  if [ "$rc" -eq "$status" ] && { [ -z "$pattern" ] && [ -z "$out" ] || [ -n "$pattern" ] && grep -q -- "$pattern" <<<"$out"; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); printf 'FAILED %s (status %s)\n%s\n' "$name" "$rc" "$out"
  fi
}
check "all libraries: none here" 0 "" list '{A302545D-DEFF-464b-ABE8-61C8648D939B}'
check "a known folder that is no library" 0 "" list '{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}'
check "a library name" 1 "ERR_OPERATION_FAILED" list Documents.library-ms
check "lookup of a known folder" 1 "LookupByIdList of the list found for {FDD39AD0-238F-46AF-ADB4-6C85480369C7} failed: 0x8000004B ERR_NOT_FOUND" lookup '{FDD39AD0-238F-46AF-ADB4-6C85480369C7}'
check "lookup of a name" 1 "LookupByName of Documents.library-ms failed: 0x8000004B ERR_NOT_FOUND" lookup Documents.library-ms
check "help" 0 "usage: libfolders list" --help
check "version: the number of the version resources" 0 "^libfolders $version\$" --version
# Paths and names outside ASCII: the arguments come as UTF-16, whatever the ANSI code page.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
directory=$work/Zoë-Ελληνικά
check "record into a directory named outside ASCII" 0 "recorded .* answers and 0 library files in" record "$directory"
[ -f "$directory/answers.txt" ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAILED no $directory/answers.txt"; }
check "record into a directory whose parent is missing" 1 "cannot record into $work/none/a: .*does not exist" record "$work/none/a"
[ ! -e "$work/none" ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAILED record made $work/none"; }
[ "$(ls -A "$work")" = "$(basename "$directory")" ] && passed=$((passed + 1)) || {
  failed=$((failed + 1)); echo "FAILED record left more than its directory: $(ls -A "$work")"; }
check "replay of it names the real shell's answer" 1 "a recording is replayed on the emulated shell" replay "$directory"
check "check --profile of it too" 1 "a recording is replayed on the emulated shell" check --profile "$directory"
check "a library name outside ASCII" 1 "InitDone of Entwürfe.library-ms failed: 0x80000040 ERR_OPERATION_FAILED" \
  list Entwürfe.library-ms
check "lookup of such a name" 1 "LookupByName of Ελληνικά.library-ms failed: 0x8000004B ERR_NOT_FOUND" lookup Ελληνικά.library-ms
# Japanese and Russian: names and directories as arguments, the messages that name them in UTF-8,
# and a recording written into such directories.
check "a Japanese library name" 1 "InitDone of 仕事.library-ms failed: 0x80000040 ERR_OPERATION_FAILED" list 仕事.library-ms
check "lookup of a Russian name" 1 "LookupByName of Проекты.library-ms failed: 0x8000004B ERR_NOT_FOUND" lookup Проекты.library-ms
for directory in "$work/記録 2026" "$work/Запись Ивана"; do
  check "record into $(basename "$directory")" 0 "recorded .* answers and 0 library files in .*$(basename "$directory")\$" \
    record "$directory"
  [ -f "$directory/answers.txt" ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAILED no $directory/answers.txt"; }
done
# A console: Wine's on a terminal. The tool hands it UTF-16, which the console shows as the names
# are; the UTF-8 bytes written as they are would show in the console's code page (ä»äº for 仕事).
on_console() {  # expected text (compared without spaces, which the console may draw by moving), arguments...
  local name=$1 expected=$2 out
  shift 2
  out=$(LANG=C.UTF-8 script -qec "stty cols 500; $(printf '%q ' "$wine_run" "$tool" "$@")" /dev/null 2>&1 |
    sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g; s/\x1b[][()][^\x07]*\x07\?//g' | tr -d '\r\n ')
  if grep -qF -- "${expected// /}" <<<"$out"; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED on a console: %s\n%s\n' "$name" "$out"; fi
}
on_console "a Japanese name in a message" "LookupByName of 仕事.library-ms failed" lookup 仕事.library-ms
on_console "a Russian name in a message" "InitDone of Проекты.library-ms failed" list Проекты.library-ms
on_console "the directory of a recording" "library files in $work/記録 Запись" record "$work/記録 Запись"
check "an unknown option" 2 "unknown option --bogus" list --bogus
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
