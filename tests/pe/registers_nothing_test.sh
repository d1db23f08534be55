#!/usr/bin/env bash
# libfolders.exe beside a shell_libraries.dll that registers nothing: every command that needs the
# plug-in's objects says which registration is missing, with status 1, and none crashes.
set -u
wine_run=$1 tool=$2 dll=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$tool" "$work/libfolders.exe"
cp "$dll" "$work/shell_libraries.dll"
passed=0
failed=0
check() {  # name, expected status, a pattern of the output, arguments...
  local name=$1 status=$2 pattern=$3
  shift 3
  local out rc
  out=$("$wine_run" "$work/libfolders.exe" "$@" 2>&1); rc=$?
  out=${out//$'\r'/}
  if [ "$rc" -eq "$status" ] && grep -q -- "$pattern" <<<"$out"; then passed=$((passed + 1)); else
    failed=$((failed + 1)); printf 'FAILED %s (status %s)\n%s\n' "$name" "$rc" "$out"; fi
}
check "list" 1 "the plug-in registered no enumerator class" list
check "lookup" 1 "the plug-in registered no creator of a LibraryResolver" lookup Documents.library-ms
check "libraries" 1 "the plug-in registered no creator of a LibraryResolver" libraries
check "check" 1 "FAIL the registrations: plug-in the class or the creator missing" check
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
