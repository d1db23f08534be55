#!/usr/bin/env bash
# libfolders.exe under a Wine that plays Windows 10: its manifest makes it a program written for 10,
# and its recording says the real version and what a program without a manifest is told (6.2.9200,
# as Wine tells such a program too).
# usage: libfolders_versions_test.sh WINE_RUN LIBFOLDERS_EXE
set -u
wine_run=$1
exe=$2
work=$(mktemp -d "$(dirname "$exe")/versions-XXXXXX")
trap 'rm -rf "$work"' EXIT
copy=$work/libfolders_win10.exe
cp "$exe" "$copy"
cp "$(dirname "$exe")/shell_libraries.dll" "$work/"
"$(dirname "$wine_run")/wine-versions" libfolders_win10.exe win10 >/dev/null
problems=()
for id in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
          1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  grep -aq "<supportedOS Id=\"{$id}\"/>" "$exe" || problems+=("the manifest does not declare $id")
done
"$wine_run" "$copy" record "$(winepath -w "$work/recording" 2>/dev/null || echo "Z:${work//\//\\}\\recording")" >/dev/null
answers=$work/recording/answers.txt
grep -qE '^system = 10\.0\.[0-9]+'$'\r''?$' "$answers" || problems+=("system: $(grep '^system' "$answers")")
grep -qE '^reported-version = 6\.2\.9200'$'\r''?$' "$answers" || problems+=("reported-version: $(grep '^reported-version' "$answers")")
if [ ${#problems[@]} -eq 0 ]; then echo "1 passed, 0 failed"; exit 0; fi
printf 'FAILED %s\n' "${problems[@]}"
exit 1
