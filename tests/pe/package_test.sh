#!/usr/bin/env bash
# The release archive as a Windows user gets it: made by scripts/package from this build, unpacked
# into an empty folder, its checksums verified, its programs run from there under Wine, and its
# sample components built against its header into components of their own, which its
# component_harness.exe runs against its DLL.
# Arguments: the source tree, the build tree, the project's version, the mingw-w64 C compiler.
set -u
root=$1
build=$2
version=$3
cc=$4
passed=0
failed=0
expect() {  # name, then a command that must succeed
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); printf 'FAILED %s\n' "$name"; fi
}
same() { [ "$1" = "$2" ]; }
crlf_only() { [ "$(grep -c $'\r$' "$1")" -eq "$(wc -l <"$1")" ]; }

work=$build/package-test
rm -rf "$work"
mkdir -p "$work/dist" "$work/unpacked"
name=shell_libraries-$version-win32
archive=$work/dist/$name.zip

"$root/scripts/package" "$build" "$work/dist" >/dev/null
expect "the archive is named after the version" test -f "$archive"
[ -f "$archive" ] || { echo "$passed passed, $failed failed"; exit 1; }

python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$archive" "$work/unpacked"
listing=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$archive")
kit=$( (cd "$root" && ls include/shell_libraries.h examples/*.[ch]) )
shipped=$(printf '%s\n' README.txt KIT.txt SHA256SUMS libfolders.exe component_harness.exe pe_plugin_test.exe \
  shell_libraries.dll $kit | LC_ALL=C sort)
expect "exactly the programs, the texts, the header and the samples, in one folder" \
  same "$listing" "$(sed "s|^|$name/|" <<<"$shipped")"

here=$work/unpacked/$name
expect "every checksum holds" sh -c 'cd "$1" && sha256sum --quiet -c SHA256SUMS' - "$here"
expect "every file but SHA256SUMS has a checksum" same "$(awk '{print $2}' "$here/SHA256SUMS" | LC_ALL=C sort)" \
  "$(grep -vx SHA256SUMS <<<"$shipped")"
expect "the DLL is this build's" cmp -s "$here/shell_libraries.dll" "$build/shell_libraries.dll"
for file in $kit; do
  expect "$file is the source tree's" cmp -s "$here/$file" "$root/$file"
done
expect "the text tells how to check the plug-in" grep -q "libfolders.exe check" "$here/README.txt"
expect "the text names the version" grep -q "shell_libraries $version for 32-bit Windows" "$here/README.txt"
expect "the text has Windows line ends" crlf_only "$here/README.txt"
expect "the reference is docs/kit.md" same "$(tr -d '\r' <"$here/KIT.txt")" "$(cat "$root/docs/kit.md")"
expect "the reference has Windows line ends" crlf_only "$here/KIT.txt"

# The samples, built as a component writer would, as the reference says: against the unpacked
# header alone, each a component DLL of its own, beside the harness.
component() {  # name, its define, its files
  local name=$1 define=$2
  shift 2
  (cd "$here" && "$cc" -std=c99 -Wall -Wextra -Werror -pedantic -Iinclude -D"$define" -shared -o "$name.dll" \
    examples/component_entry.c "$@" examples/sample_print.c -lole32)
}
expect "the lookup sample builds as a component" component lookup SAMPLE_LOOKUP examples/lookup_component.c
expect "the list sample builds as a component" component list SAMPLE_LIST examples/list_component.c
expect "the every-library sample builds as a component" component every_library SAMPLE_EVERY_LIBRARY \
  examples/every_library_component.c examples/list_component.c examples/lookup_component.c

# The programs, run from the unpacked folder: libfolders.exe finds the DLL beside itself.
run() { (set -o pipefail; cd "$here" && "$root/scripts/wine-run" "$@" 2>&1 | tr -d '\r'); }
out=$(run libfolders.exe --version)
expect "libfolders.exe --version prints the version" same "$out" "libfolders $version"
out=$(run libfolders.exe list '{A302545D-DEFF-464b-ABE8-61C8648D939B}'; echo "status $?")
expect "libfolders.exe lists every library (none under Wine)" same "$out" "status 0"
# What Wine's shell answers, recorded by the archive's libfolders.exe: the answers that
# tests/recordings/wine holds (but for the profile folder, which names whoever runs this), and a
# recording that the linux build replays, where that build is at hand.
out=$(run libfolders.exe record recording; echo "status $?")
expect "libfolders.exe record writes a recording" grep -q "status 0" <<<"$out"
# Paths under the profile folder name whoever recorded them, the origin the day; lines end in CR LF
# as on Windows.
unnamed() { tr -d '\r' <"$1" | grep -v -e '^# Origin: ' -e '^user-profile = ' -e ' name=0x00000000 "C:\\users\\[^"\\]*\\'; }
expect "the recording's lines end in CR LF" same "$(grep -c $'\r$' "$here/recording/answers.txt")" \
  "$(wc -l <"$here/recording/answers.txt")"
expect "Wine's answers as tests/recordings/wine holds them" same \
  "$(unnamed "$here/recording/answers.txt" 2>/dev/null)" "$(unnamed "$root/tests/recordings/wine/answers.txt")"
if [ -x "$root/build/linux/libfolders" ]; then
  replays() { "$root/tests/tools/check_test.sh" "$root/build/linux/libfolders" --profile "$1" --replayed >/dev/null; }
  expect "the recording replays on the linux build" replays "$here/recording"
else
  echo "skipped: the recording's replay, no linux build at $root/build/linux"
fi
# The harness runs each component against the DLL: their output is the one the kit's tests hold
# for Wine's shell, where the samples are linked into the test's own harness.
harness() {  # expected text, the component, its texts
  local expected=$1
  shift
  (cd "$here" && "$root/tests/kit/compare_output.sh" "$root/tests/kit/$expected" "$root/scripts/wine-run" \
    component_harness.exe shell_libraries.dll "$@" >/dev/null)
}
libraries='{A302545D-DEFF-464b-ABE8-61C8648D939B}'
documents='{FDD39AD0-238F-46AF-ADB4-6C85480369C7}'
expect "the harness runs the lookup component" harness expected_lookup_no_libraries.txt lookup.dll \
  Documents.library-ms "$documents" '{00000000-0000-0000-0000-000000000000}' Nowhere.library-ms
expect "the harness runs the list component" harness expected_list_no_libraries.txt list.dll \
  "$libraries" Documents.library-ms "$documents"
expect "the harness runs the every-library component" harness expected_every_no_libraries_folder.txt \
  every_library.dll
# A component that leaves an enumerator open: the harness says what was not given back.
leaky() { "$cc" -std=c99 -Wall -Wextra -Werror -pedantic -I"$here/include" -I"$here/examples" -shared \
  -o "$here/leaky.dll" "$root/tests/kit/leaky_component.c"; }
expect "a component of one's own builds against the unpacked kit" leaky
expect "the harness names what a component did not give back" harness expected_leaky_component.txt --trace leaky.dll \
  "$libraries"
# Every command line of the reference's `sh kit` blocks, as written and in order, from the unpacked
# folder: the compiler as the reference names it, component_harness.exe under Wine.
kit_line() {  # the line
  case $1 in
    component_harness.exe*) (cd "$here" && eval "\"\$root/scripts/wine-run\" $1" >/dev/null) ;;
    *) (cd "$here" && eval "$1") ;;
  esac
}
kit_lines=0
while IFS= read -r line; do
  kit_lines=$((kit_lines + 1))
  expect "the reference's line runs: $line" kit_line "$line"
done < <(tr -d '\r' <"$here/KIT.txt" | awk '/^```sh kit$/ { inside = 1; next } /^```/ { inside = 0 } inside')
expect "the reference shows command lines to run" test "$kit_lines" -gt 0
out=$(run pe_plugin_test.exe shell_libraries.dll)
expect "pe_plugin_test.exe passes against the DLL beside it" grep -qE "^[0-9]+ passed, 0 failed$" <<<"$out"
[ "$failed" -eq 0 ] || printf '%s\n' "$out" | tail -5

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
