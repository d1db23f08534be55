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
for profile in windows7_files unreachable_folders desktop_library_files german_user field_machine; do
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

# The built-in profile as the README shows it: its libraries, which came from no file, are recorded
# as description files, and the replay passes.
(cd "$work" && "$tool" record builtin >/dev/null)
expect "the built-in profile's four libraries are copied" same "$(cd "$work/builtin" && ls *.library-ms | tr '\n' ' ')" \
  "Documents.library-ms Music.library-ms Pictures.library-ms Videos.library-ms "
expect "the built-in profile replays" checks "$work/builtin"

# The README's own record and replay lines, run as written (the tool in place of build/linux/).
readme_lines=$(grep -E '^    build/linux/libfolders (record|replay) [^ #]+$' "$here/../../README.md")
expect "the README shows a record and a replay" same "$(wc -l <<<"$readme_lines")" 2
out=$(cd "$work" && while read -r program args; do "$tool" $args || exit 1; done <<<"$readme_lines"); rc=$?
expect "the README's lines pass as written" same "$rc $(tail -n 1 <<<"$out" | grep -c ', 0 failed$')" "0 1"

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
expect "a directory below a file" status_and_message 1 "cannot make $work/a-file/recording" \
  "$tool" record "$work/a-file/recording"
expect "a directory that holds files already" status_and_message 1 "is not empty" "$tool" record "$recording"
expect "replay takes no profile" status_and_message 2 "replay takes its machine from the recording" \
  "$tool" replay "$recording" --profile "$profiles/own_libraries"
expect "record into an empty name" status_and_message 2 "record needs a directory" "$tool" record ''

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
