#!/usr/bin/env bash
# The Windows build's program (HORALUX_TEST_PROGRAM, a .exe) started by wine, for the scripts
# that take a program to run (bench/bulletin_sha256.sh). libfaketime's clock is frozen for the
# program's calendar only: wine's own timeouts need the monotonic clock to run.
#
# wine itself may fail to start a program on a loaded machine (seen twice in 322 runs): a start
# that wine says failed ("wine: " on standard error, or a status the program never gives) is tried
# again, up to three times in all. The program's own output is passed on as it came.
set -uo pipefail
export DONT_FAKE_MONOTONIC=1
program=${HORALUX_TEST_PROGRAM:?the .exe to run}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for attempt in 1 2 3; do
  wine "$program" "$@" 2>"$errors"
  status=$?
  if [ "$attempt" -lt 3 ] && { [ "$status" -gt 2 ] || grep -q '^wine: ' "$errors"; }; then
    echo "wine_program: wine failed to run $program (status $status), trying again" >&2
    continue
  fi
  cat "$errors" >&2
  exit "$status"
done
