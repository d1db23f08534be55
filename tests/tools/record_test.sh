#!/usr/bin/env bash
# libfolders record and replay on the emulated shell: a recording of a profile replays with every
# answer the same, a changed answer is reported alone, and broken recordings and places that cannot
# be written give a clear error.
set -u
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
profiles=$(cd "$here/../profiles" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
expect() {  # name, then a command that must succeed
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); printf 'FAILED %s\n' "$name"; fi
}
same() { [ "$1" = "$2" ] || { printf -- '--- expected\n%s\n--- got\n%s\n' "$2" "$1"; false; }; }
checks() {  # a recording, then check_test.sh's --expect options: check --profile on it passes after a replay
  local out
  out=$("$here/check_test.sh" "$tool" --profile "$1" --replayed "${@:2}") || { printf '%s\n' "$out"; false; }
}
status_and_message() {  # expected status, expected text on stderr, command...
  local status=$1 message=$2 out rc
  shift 2
  out=$("$@" 2>&1 >/dev/null); rc=$?
  [ "$rc" -eq "$status" ] && grep -qF -- "$message" <<<"$out" || { printf 'status %s: %s\n' "$rc" "$out"; false; }
}

# The round trip of the format: the Windows-shaped profile recorded, then replayed.
recording=$work/windows
out=$("$tool" record --profile "$profiles/windows7_files" "$recording")
expect "record says what it wrote" same "$out" "recorded 81 answers and 6 library files in $recording"
for file in "$profiles"/windows7_files/*.library-ms; do
  expect "the copy of $(basename "$file") is byte for byte" cmp -s "$file" "$recording/$(basename "$file")"
done
expect "check on the recorded machine replays first, then checks the plug-in" checks "$recording" \
  --expect "ok   replay children: 6" --expect "ok   the load call: the class registered"

# Folders that were missing or offline: the recording lists only those the shell gave back.
unreachable=$work/unreachable
"$tool" record --profile "$profiles/unreachable_folders" "$unreachable" >/dev/null
expect "a machine with unreachable folders replays the same" checks "$unreachable" \
  --expect 'ok   replay child "Team.library-ms" folders: get=0x00000001 count=0x00000000 4'

# Library files on the Desktop: copied into Desktop/, where a profile keeps them.
desktop=$work/desktop
"$tool" record --profile "$profiles/desktop_library_files" "$desktop" >/dev/null
for file in "$profiles"/desktop_library_files/Desktop/*; do
  expect "the copy of Desktop/$(basename "$file") is byte for byte" cmp -s "$file" "$desktop/Desktop/$(basename "$file")"
done
expect "a machine with library files on its Desktop replays the same" checks "$desktop" \
  --expect 'ok   replay desktop "Reisen.library-ms" display: name=0x00000000 "Reisen 2026"' \
  --expect 'ok   replay desktop "Archiv.LIBRARY-MS" display: name=0x00000000 "Archiv"'

# A German machine: the recording alone carries the language (profile.txt is no part of it).
german=$work/german
"$tool" record --profile "$profiles/german_user" "$german" >/dev/null
expect "the recording holds the UI language" grep -qx "language = de-DE" "$german/answers.txt"
out=$("$tool" replay "$german"); rc=$?
expect "a German machine replays in German" same "$rc $(grep -c '^ok   replay child "Documents.library-ms" display: name=0x00000000 "Dokumente"$' <<<"$out")" "0 1"

out=$("$tool" libraries --profile "$german")
expect "the other commands take the recorded language too" same "$(head -n 1 <<<"$out")" $'Documents.library-ms\tDokumente'

# One answer changed by hand: that answer, and no other, fails.
changed=$work/changed
cp -r "$recording" "$changed"
sed -i 's/^\(child "Music.library-ms" folder 2 = .*\)Public\\Music"$/\1Public\\Musik"/' "$changed/answers.txt"
out=$("$tool" replay "$changed"); rc=$?
expect "a changed answer fails the replay" same "$rc" 1
expect "exactly that answer fails, with both sides" same "$(grep -v -E '^(ok   |note )' <<<"$out")" \
  "$(printf '%s\n' 'FAIL replay child "Music.library-ms" folder 2: emulation item=0x00000000 name=0x00000000 "C:\Users\Public\Music" | recorded item=0x00000000 name=0x00000000 "C:\Users\Public\Musik"' '70 passed, 1 failed')"

# Recordings that cannot be read, and places that cannot be written.
mkdir -p "$work/truncated" "$work/unknown" "$work/foreign"
head -n 20 "$recording/answers.txt" >"$work/truncated/answers.txt"
sed '12i gremlin = 1' "$recording/answers.txt" >"$work/unknown/answers.txt"
printf 'hello\n' >"$work/foreign/answers.txt"
expect "a truncated recording" status_and_message 1 'answers.txt: cut short after line 20: no "end" line' \
  "$tool" replay "$work/truncated"
expect "an unknown line" status_and_message 1 "answers.txt: line 12: an answer this version does not know: gremlin" \
  "$tool" check --profile "$work/unknown"
expect "a file that is no recording" status_and_message 1 "answers.txt: line 1: not a line of a recording" \
  "$tool" replay "$work/foreign"
expect "a recording that is not there" status_and_message 1 "cannot read" "$tool" replay "$work/none"
touch "$work/a-file"
expect "a directory below a file" status_and_message 1 "cannot make $work/a-file/recording" \
  "$tool" record "$work/a-file/recording"
expect "a directory that holds files already" status_and_message 1 "is not empty" "$tool" record "$recording"
expect "replay takes no profile" status_and_message 2 "replay takes its machine from the recording" \
  "$tool" replay "$recording" --profile "$profiles/own_libraries"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
