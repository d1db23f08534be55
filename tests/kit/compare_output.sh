#!/usr/bin/env bash
# Runs a command and holds its output, line by line, against an expected text whose last line is
# the command's exit status. Carriage returns (a Windows program's line ends) are dropped; the
# command's stderr is not compared but left to show why a run failed.
#   compare_output.sh EXPECTED COMMAND [ARG...]
set -u
expected=$1
shift
actual=$("$@" | tr -d '\r'; echo "status ${PIPESTATUS[0]}")
if diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "the output is the expected one"
  exit 0
fi
echo "FAILED: the output of $* differs from $expected (lines - expected, + actual)"
exit 1
