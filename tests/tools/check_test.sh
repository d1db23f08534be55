#!/usr/bin/env bash
# Runs `libfolders check` and reads its verdict: exit status 0, nothing but ok and note lines, the
# counts alone on the last line with none failed, and each line given after the options present.
# With --replayed the output must begin with the replay of a recording (its notes, then its checks);
# no line may hold a text given after --absent.
# usage: check_test.sh [--wine WINE_RUN] TOOL [--profile DIR] [--expect LINE]... [--absent TEXT]... [--replayed]
set -u
runner=()
if [ "$1" == "--wine" ]; then runner=("$2"); shift 2; fi
tool=$1
shift
args=(check)
expected=()
absent=()
replayed=0
while [ $# -gt 0 ]; do
  case $1 in
    --profile) args+=(--profile "$2"); shift 2 ;;
    --expect) expected+=("$2"); shift 2 ;;
    --absent) absent+=("$2"); shift 2 ;;
    --replayed) replayed=1; shift ;;
    *) echo "unknown argument $1"; exit 2 ;;
  esac
done
out=$("${runner[@]}" "$tool" "${args[@]}" 2>&1); rc=$?
out=${out//$'\r'/}
problems=()
[ "$rc" -eq 0 ] || problems+=("exit status $rc")
last=$(tail -n 1 <<<"$out")
[[ $last =~ ^[1-9][0-9]*\ passed,\ 0\ failed$ ]] || problems+=("last line: $last")
others=$(head -n -1 <<<"$out" | grep -v -E '^(ok   |note )')
[ -z "$others" ] || problems+=("lines that are neither ok nor note:" "$others")
first=$(grep -v '^note ' <<<"$out" | head -n 1)
if [ "$replayed" -eq 1 ] && [[ $first != "ok   replay "* ]]; then
  problems+=("no replay: the first check is $first")
fi
for line in "${expected[@]}"; do
  grep -q -x -F -- "$line" <<<"$out" || problems+=("missing: $line")
done
for text in "${absent[@]}"; do
  found=$(grep -F -- "$text" <<<"$out") && problems+=("present, but must not be: $found")
done
if [ ${#problems[@]} -eq 0 ]; then
  echo "1 passed, 0 failed"
  exit 0
fi
printf 'FAILED %s\n' "${problems[@]}"
printf '%s\n' "--- output" "$out"
exit 1
