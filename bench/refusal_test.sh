#!/usr/bin/env bash
# The benchmark drivers refuse to give a figure for a plug-in that misbehaves: each case runs one
# on the smallest profile with a misbehaviour armed (--fault=NAME, see bench/checks.h) and expects
# status 1, no figure on standard output, and a line that says what differed. Each driver also
# runs once without a fault and must then print its figure, so a driver that always fails fails here.
#
#   refusal_test.sh INSTRUCTION_DRIVER TIMING_DRIVER
set -u
instructions=$1
timing=$2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failures=0

# CASE STATUS STDOUT_PATTERN STDERR_PATTERN COMMAND...: the command must exit with STATUS, and its
# standard output and error match the patterns (grep -E, on some line; NOTHING: empty).
matches() {
  if [ "$1" = NOTHING ]; then [ -z "$2" ]; else grep -Eq -- "$1" <<<"$2"; fi
}

check() {
  local name=$1 status=$2 out_pattern=$3 err_pattern=$4 out got
  shift 4
  out=$("$@" 2>"$err")
  got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL $name: exit $got, expected $status"; failures=$((failures + 1))
  elif ! matches "$out_pattern" "$out" || ! matches "$err_pattern" "$(cat "$err")"; then
    echo "FAIL $name: output not as expected"; failures=$((failures + 1))
  else
    echo "ok   $name"; return 0
  fi
  echo "  stdout: $out" | head -5
  sed 's/^/  stderr: /' "$err" | tail -5
}

# 4x2: four libraries of two folders, so the direct walk finds 8 paths; library i's folder f is
# D:\Collections\Set 00000i\Folder 00000f.
first='"D:\\Collections\\Set 000000\\Folder 000000"'
check "instructions: a plug-in that works is counted" 0 '^units 8$' NOTHING \
  "$instructions" init-done-plain 4x2 1
check "instructions: no scratch memory, no paths" 1 NOTHING \
  "^refused: init-done-plain 4x2: InitDone on 4x2: the plug-in gave 0 paths, the direct walk 8; the first missing one is $first" \
  "$instructions" init-done-plain 4x2 1 --fault=c-heap
check "instructions: a host allocation fails, a path comes out empty" 1 NOTHING \
  '^refused: init-done-accounted 4x2: InitDone on 4x2: path 0 differs: the plug-in gave "", the direct walk' \
  "$instructions" init-done-accounted 4x2 1 --fault=host-heap
check "instructions: a host-heap block left behind" 1 NOTHING \
  '^refused: init-done-accounted 4x2: InitDone on 4x2: 1 host-heap block\(s\) left$' \
  "$instructions" init-done-accounted 4x2 1 --fault=host-block
check "instructions: the direct side is not counted beside a broken plug-in" 1 NOTHING \
  '^refused: init-done-direct 4x2: InitDone on 4x2: the plug-in gave 0 paths' \
  "$instructions" init-done-direct 4x2 1 --fault=c-heap
check "instructions: Next is not counted over a broken InitDone" 1 NOTHING \
  '^refused: next 0: InitDone on 1x1000: the plug-in gave 0 paths, the direct walk 1000' \
  "$instructions" next 0 1 --fault=c-heap
check "instructions: a lookup that finds nothing" 1 NOTHING \
  '^refused: lookup 10: FindLibraryIdList of 10 children: FindLibraryIdList did not find "L000009.library-ms"' \
  "$instructions" lookup 10 1 --fault=c-heap

filter='--benchmark_filter=^InitDone/plugin-plain/4x2/'
check "timing: a plug-in that works is tabled" 0 '^  4x2 +- +[0-9.]+ us ' '^  InitDone/plugin-plain/4x2 +[0-9.]+ us' \
  "$timing" "$filter" --benchmark_min_time=0.000001
check "timing: no scratch memory, no table" 1 NOTHING \
  "^FAILED InitDone/plugin-plain/4x2: InitDone on 4x2: the plug-in gave 0 paths, the direct walk 8" \
  "$timing" "$filter" --benchmark_min_time=0.000001 --fault=c-heap
check "timing: a host-heap block left behind, no table" 1 NOTHING \
  "^FAILED InitDone/plugin-plain/4x2: InitDone on 4x2: 1 host-heap block\(s\) left" \
  "$timing" "$filter" --benchmark_min_time=0.000001 --fault=host-block

[ "$failures" -eq 0 ] && echo "all refusals as expected" && exit 0
echo "$failures case(s) failed"
exit 1
