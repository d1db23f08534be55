#!/usr/bin/env bash
# libfolders record and replay on the emulated shell: a recording of any machine replays with every
# answer the same, the set-up it made is noted, a changed answer is reported alone, and broken
# recordings and places that cannot be written give a clear error.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
profiles=$(cd "$here/../profiles" && pwd)
field=$profiles/non_ascii_user_moved_documents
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
the_copies_are_exact() {  # profile, recording: every library file, in the folder a profile reads it from
  local file
  while read -r file; do
    cmp -s "$file" "$2/${file#"$1"/}" || { echo "not copied as it is: ${file#"$1"/}"; return 1; }
  done < <(find "$1" -iname '*.library-ms')
}
failures_of() { grep -v -E '^(ok   |note )' <<<"$1"; }

# Round trips: each machine recorded, its copies byte for byte, its replay and check without a failure.
for profile in windows7_files unreachable_folders desktop_library_files german_user field_machine \
  windows10_german windows11_user onedrive_backup shell_and_web_locations \
  windows11_japanese windows10_russian windows11_french windows10_portuguese; do
  source=$profiles/$profile
  [ "$profile" = field_machine ] && source=$field
  recording=$work/$profile
  out=$("$tool" record --profile "$source" "$recording")
  copies=$(find "$source" -iname '*.library-ms' | wc -l)
  answers=$(grep -c ' = ' "$recording/answers.txt")
  expect "record of $profile says what it wrote" same "$out" \
    "recorded $((answers - 1)) answers and $copies library files in $recording"
  expect "the copies of $profile are byte for byte" the_copies_are_exact "$source" "$recording"
  expect "$profile replays, then its plug-in is checked" checks "$recording" --expect "ok   the load call: answered 1"
done

# A language without names in the emulated shell: record, replay and check of its recording say so.
note="note the emulated shell has no names in the UI language pt-PT: it shows the English ones"
expect "record notes the language without names" status_and_message 0 "$note" \
  "$tool" record --profile "$profiles/windows10_portuguese" "$work/portuguese-again"
expect "replay notes it" grep -qxF "$note" <<<"$("$tool" replay "$work/windows10_portuguese")"
expect "check of the recording notes it" grep -qxF "$note" <<<"$("$tool" check --profile "$work/windows10_portuguese")"
expect "a language with names has no such note" same "$("$tool" replay "$work/windows10_russian" | grep -c 'has no names')" 0
# Directories named in Japanese and Russian: the recording is written there and replays from there.
named=$work/記録-Запись
expect "record into a directory named in Japanese and Russian" same \
  "$("$tool" record --profile "$profiles/windows11_japanese" "$named" | sed 's/^recorded [0-9]* answers and //')" \
  "7 library files in $named"
expect "and it replays from there" checks "$named" --expect 'ok   replay child "仕事.library-ms" absolute-editing: name=0x00000000 "ライブラリ\仕事"'

# The built-in profile: its libraries, which came from no file, are recorded
# as description files, and the replay passes.
(cd "$work" && "$tool" record builtin >/dev/null)
expect "the built-in profile's four libraries are copied" same "$(cd "$work/builtin" && ls *.library-ms | tr '\n' ' ')" \
  "Documents.library-ms Music.library-ms Pictures.library-ms Videos.library-ms "
expect "the built-in profile replays" checks "$work/builtin"
expect "the header says which tool wrote the recording, and on which day" grep -qxE \
  "# Origin: libfolders $("$tool" --version | sed 's/^libfolders //') on [0-9]{4}-[0-9]{2}-[0-9]{2}" "$work/builtin/answers.txt"

# What a recording holds: the machine it came from, and the Desktop's folder lists.
answers=$work/field_machine/answers.txt
user=$(sed -n 's/^user //p' "$field/profile.txt" | tr -d '\r')
expect "the profile folder is recorded" grep -qxF "user-profile = item=0x00000000 name=0x00000000 \"C:\\Users\\$user\"" "$answers"
moved=$(sed -n 's/^moved \({[^}]*}\) \(.*\)$/\1 \2/p' "$field/profile.txt" | tr -d '\r')
expect "a moved known folder's path is recorded" grep -qxF \
  "known-folder ${moved%% *} = item=0x00000000 name=0x00000000 \"${moved#* }\"" "$answers"
for file in "$field"/Desktop/*.library-ms; do
  name=$(basename "$file")
  declared=$(grep -c '<url>' "$file")
  expect "the Desktop's $name: its folders are recorded" same \
    "$(grep -c "^desktop \"$name\" folder [0-9]* = item=0x00000000 name=0x00000000 \"" "$answers")" "$declared"
done
expect "the name-path calls are asked" grep -q '^child "Projekte.library-ms" relative-case = item=0x00000000 ' "$answers"

# The replay's set-up is noted for each answer it used: the profile folder, and as missing exactly the
# locations declared at or below the profile's missing folder.
out=$("$tool" replay "$work/field_machine")
expect "the profile folder is noted" grep -qxF "note replay set-up user-profile: the profile folder C:\\Users\\$user" <<<"$out"
missing=$(sed -n 's/^missing //p' "$field/profile.txt" | tr -d '\r')
expect "exactly the unreachable locations are made missing" same \
  "$(grep -c '^note replay set-up .* made missing ' <<<"$out")" \
  "$(cat "$field"/*.library-ms | grep -c -i -F -e "<url>$missing" -e "<url>file:///$(tr '\\' / <<<"$missing")")"

# The answers the machine was set from are notes, each of them, and never counted as checks.
machine='system|reported-version|language|manager|user-profile|known-folder [^ ]+'
machine_keys=$(grep -c -E "^($machine) = |^[a-z-]+ \".*\" location [0-9]+ = " "$answers")
expect "the machine's answers are notes" same "$(grep -c '^note replay .* (the recorded machine.s, not compared)$' <<<"$out")" "$machine_keys"
expect "and no check" same "$(grep -c -E "^ok   replay (($machine)|[a-z-]+ \".*\" location [0-9]+): " <<<"$out")" 0

# One answer changed by hand: that answer, and no other, fails; letter case counts.
mutated() {  # name, sed expression on answers.txt: the replay fails on exactly the changed key
  local name=$1 expression=$2 changed=$work/changed-$RANDOM out key
  cp -r "$work/windows7_files" "$changed"
  sed -i "$expression" "$changed/answers.txt"
  key=$(diff "$work/windows7_files/answers.txt" "$changed/answers.txt" | sed -n 's/^> \(.*\) = .*/\1/p')
  out=$("$tool" replay "$changed")
  expect "$name: the replay fails" same "$?" 1
  expect "$name: exactly that answer fails" same "$(failures_of "$out" | head -n -1 | sed 's/: emulation .*//')" "FAIL replay $key"
}
mutated "a folder's path" 's/^\(child "Music.library-ms" folder 2 = .*\)Public\\Music"$/\1Public\\Musik"/'
mutated "a display name in another letter case" 's/^\(child "Documents.library-ms" display = .*\)"Documents"$/\1"DOCUMENTS"/'

# The profile folder that a recording names is the replay's: in a recording that tells no known
# folder's path (as earlier versions wrote them), another one fails the folders below it.
other=$work/other-home
cp -r "$work/field_machine" "$other"
sed -i -e "s/^\\(user-profile = .*\\)\"C:\\\\Users\\\\$user\"$/\\1\"C:\\\\Users\\\\Someone\"/" \
  -e '/^known-folder /d' -e '/^libraries-directory /d' "$other/answers.txt"
out=$("$tool" replay "$other")
expect "another profile folder is applied" grep -q '^FAIL replay [a-z]* ".*" folder [0-9]*: emulation item=0x00000000 name=0x00000000 "C:\\Users\\Someone\\' <<<"$out"

# A library whose folder list answered S_OK had every location it declares: one added to its copied
# file (the machine's shell never listed it) is an extra folder, and fails.
extra=$work/extra-folder
cp -r "$work/windows7_files" "$extra"
sed -i 's|<url>knownfolder:{3214FAB5-9757-4298-BB61-92A9DEAA44FF}</url>|&</simpleLocation></searchConnectorDescription><searchConnectorDescription><simpleLocation><url>D:\\Musik Extra</url>|' \
  "$extra/Music.library-ms"
out=$("$tool" replay "$extra")
expect "an extra folder fails the replay" grep -qF 'FAIL replay child "Music.library-ms" folder 3: emulation item=0x00000000 name=0x00000000 "D:\Musik Extra"' <<<"$out"

# A library whose folder list answered S_FALSE: the locations its copy declares that the shell left
# out are made missing, a commented-out one is none (as XML reads it), and the replay passes.
partial=$work/partial
cp -r "$work/unreachable_folders" "$partial"
sed -i 's|<searchConnectorDescription>|<!-- <searchConnectorDescription><simpleLocation><url>D:\\Alt</url></simpleLocation></searchConnectorDescription> -->&|' \
  "$partial/Team.library-ms"
sed -i "s/^\\(child \"Team.library-ms\" file = copied \\)[0-9]*/\\1$(stat -c %s "$partial/Team.library-ms")/" "$partial/answers.txt"
expect "a commented-out location is none" checks "$partial"
expect "and is not made missing" same "$("$tool" replay "$partial" | grep -c 'D:\\Alt')" 0

# The Libraries folder lies where the recording says, also where no known folder above it was
# recorded (as earlier versions wrote them): the library files are found there again.
redirected=$work/redirected
cp -r "$here/../recordings/windows11_23h2_redirected_appdata" "$redirected"
sed -i -e '/^known-folder {3EB685DB-65F9-4CF6-A03A-E3EF65729F3D} /d' -e '/^known-folder {1B3EA5DC-B587-4786-B4EF-BD1DC332AEAE} /d' "$redirected/answers.txt"
expect "the recorded Libraries folder is applied" checks "$redirected"

# The Desktop of all users, with a file of the same name as one on the user's Desktop: both are
# recorded, each copied into its own folder and replayed where it lay.
shared=$work/shared-desktop
cp -r "$profiles/desktop_library_files" "$shared"
mkdir -p "$shared/PublicDesktop"
sed 's|</libraryDescription>|<!-- the one of all users --></libraryDescription>|' "$shared/Desktop/Reisen.library-ms" \
  >"$shared/PublicDesktop/Reisen.library-ms"
"$tool" record --profile "$shared" "$work/shared-recording" >/dev/null
expect "the public Desktop's file is recorded apart" grep -q '^public-desktop "Reisen.library-ms" file = copied ' \
  "$work/shared-recording/answers.txt"
expect "both copies are kept" the_copies_are_exact "$shared" "$work/shared-recording"
expect "the public Desktop replays" checks "$work/shared-recording"

# A recording from Windows has CR LF line ends: it reads the same.
crlf=$work/crlf
cp -r "$work/windows7_files" "$crlf"
sed -i 's/$/\r/' "$crlf/answers.txt"
expect "a recording with CR LF line ends replays" checks "$crlf"

# Recordings that cannot be read, and places that cannot be written.
recording=$work/windows7_files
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
expect "a directory below a file" status_and_message 1 "cannot record into $work/a-file/recording: $work/a-file is not a directory" \
  "$tool" record "$work/a-file/recording"
expect "a directory that holds files already" status_and_message 1 "is not empty" "$tool" record "$recording"
expect "a directory that is there, empty" same "$(mkdir "$work/empty" && "$tool" record "$work/empty" >/dev/null && ls "$work/empty")" \
  "$(ls "$work/builtin")"
expect "a missing parent" status_and_message 1 \
  "cannot record into $work/none/a/b: $work/none/a does not exist (record makes the last directory alone)" "$tool" record "$work/none/a/b"
expect "a missing parent: nothing made" same "$(ls -d "$work/none" 2>&1 >/dev/null | grep -c 'No such file')" 1

# A write that fails half-way (here the file size limit, as a full disk would) names its reason,
# leaves nothing behind, and the next record into the same place is not blocked.
mkdir "$work/small"
out=$(ulimit -f 1; trap '' XFSZ; "$tool" record --profile "$field" "$work/small/recording" 2>&1); rc=$?
expect "a failed write names its reason" same "$rc $(grep -c '^libfolders: cannot write .*: File too large$' <<<"$out")" "1 1"
expect "a failed write leaves nothing behind" same "$(ls -A "$work/small")" ""
expect "the next record is not blocked" same "$("$tool" record --profile "$field" "$work/small/recording" | grep -c '^recorded ')" 1

# Two library files that differ only in letter case, which Windows cannot hold in one folder.
twins=$work/twins
mkdir "$twins"
cp "$profiles/windows7_files/Documents.library-ms" "$twins/Documents.library-ms"
cp "$profiles/windows7_files/Music.library-ms" "$twins/documents.library-ms"
out=$("$tool" record --profile "$twins" "$work/twins-recording" 2>&1); rc=$?
expect "case-only twins are refused in one line that names both" same \
  "$rc $(wc -l <<<"$out") $(grep -c -F -e Documents.library-ms <<<"$out") $(grep -c -F -e documents.library-ms <<<"$out")" "1 1 1 1"
expect "case-only twins: nothing written" same "$(ls -A "$work" | grep -c twins-recording)" 0

# answers.txt as editors save it, and where it is no file to read.
bom=$work/bom
cp -r "$recording" "$bom"
printf '\xEF\xBB\xBF' | cat - "$recording/answers.txt" >"$bom/answers.txt"
expect "a recording with a UTF-8 mark replays" checks "$bom"
utf16=$work/utf16
cp -r "$recording" "$utf16"
iconv -f UTF-8 -t UTF-16 "$recording/answers.txt" >"$utf16/answers.txt"
expect "a UTF-16 recording is named so" status_and_message 1 "$utf16/answers.txt: UTF-16 text, not UTF-8: save it as UTF-8" \
  "$tool" replay "$utf16"
overlong=$work/overlong
cp -r "$recording" "$overlong"
sed -i '12s/$/\xC0\x80/' "$overlong/answers.txt"
expect "bytes that are no UTF-8 are named with their line" status_and_message 1 \
  "$overlong/answers.txt: line 12: not UTF-8 at byte" "$tool" replay "$overlong"
for kind in directory fifo device; do
  odd=$work/odd-$kind
  mkdir "$odd"
  cp "$recording"/*.library-ms "$odd"
  case $kind in
    directory) mkdir "$odd/answers.txt"; why="it is a directory, not a file" ;;
    fifo) mkfifo "$odd/answers.txt"; why="it is no regular file (a device, FIFO or socket)" ;;
    device) ln -s /dev/zero "$odd/answers.txt"; why="it is no regular file (a device, FIFO or socket)" ;;
  esac
  for verb in replay "check --profile"; do
    expect "answers.txt that is a $kind: $verb" status_and_message 1 "cannot read $odd/answers.txt: $why" \
      timeout 10 "$tool" $verb "$odd"
  done
done
if [ "$(id -u)" -ne 0 ]; then
  unreadable=$work/unreadable
  cp -r "$recording" "$unreadable"
  chmod 000 "$unreadable/answers.txt"
  expect "an unreadable recording" status_and_message 1 "cannot read $unreadable/answers.txt: Permission denied" \
    "$tool" replay "$unreadable"
fi
expect "a profile directory given to replay" status_and_message 1 \
  "$profiles/german_user holds no answers.txt, so it is no recording: a profile directory is given as --profile DIR" \
  "$tool" replay "$profiles/german_user"
expect "a file given to replay" status_and_message 1 "cannot read the recording $profiles/german_user/profile.txt: not a directory" \
  "$tool" replay "$profiles/german_user/profile.txt"

# The answers the machine is made from are read as profile.txt's settings: one that cannot be read,
# or one given twice, is an error with its line (L: the line of the answer changed, S: the system's).
line_of() { grep -n "^$1 = " "$recording/answers.txt" | cut -d: -f1; }
while IFS='|' read -r name key expression message; do
  changed=$work/answer-$RANDOM
  cp -r "$recording" "$changed"
  sed -i "$expression" "$changed/answers.txt"
  message=${message//@L/$(line_of "$key")}
  message=${message//@S/$(line_of system)}
  expect "an answer refused: $name" status_and_message 1 "$changed/answers.txt: line $message" "$tool" replay "$changed"
done <<'CASES'
a language that is no tag|language|s/^language = .*/language = Deutsch (Deutschland)/|@L: language = Deutsch (Deutschland) cannot be read: the UI language is a language tag (such as de-DE)
a short system version|system|s/^system = .*/system = 6.1/|@L: system = 6.1 cannot be read: the system version is MAJOR.MINOR.BUILD (such as 6.1.7601)
a manager's result that is no code|manager|s/^manager = .*/manager = E_FAIL/|@L: manager = E_FAIL cannot be read: a result code is written 0x%08X (such as 0x80004005)
a system given twice|language|s/^language = .*/system = 10.0.19045/|@L: system is given twice (first on line @S): a recording holds each answer once
a profile folder without its drive|user-profile|s/^\(user-profile = .*\)"C:/\1"/|@L: user-profile = item=0x00000000 name=0x00000000 "\Users\User" cannot be read: not an absolute path
CASES
expect "replay takes no profile" status_and_message 2 "replay takes its machine from the recording" \
  "$tool" replay "$recording" --profile "$profiles/own_libraries"
expect "record into an empty name" status_and_message 2 "record needs a directory" "$tool" record ''

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
