#!/usr/bin/env bash
# Runs a command and holds its output, line by line, against an expected text; the command must
# also end with status 0. Carriage returns (a Windows program's line ends) are dropped.
#   compare_output.sh EXPECTED COMMAND [ARG...]
set -u
expected=$1
shift
actual=$("$@" 2>/dev/null | tr -d '\r'; echo "status ${PIPESTATUS[0]}")
if diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "the output is the expected one"
  exit 0
fi
echo "FAILED: the output of $* differs from $expected (lines - expected, + actual)"
exit 1
