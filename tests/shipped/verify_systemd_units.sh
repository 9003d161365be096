#!/bin/sh
# The systemd units name the program they should (EXPECTED), and verify together: systemd-analyze
# checks every setting and that the command is an executable file. It needs no running systemd.
# A verify needs the program to be there, so PROGRAM (the built one) stands in for EXPECTED in a
# copy; without PROGRAM, the units are verified as they are.
# Usage: verify_systemd_units.sh UNIT_DIRECTORY EXPECTED [PROGRAM]
set -eu
units=$1
expected=$2
program=${3:-$expected}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cp "$units/horalux.service" "$units/horalux.timer" "$scratch/"
grep -qxF "ExecStart=$expected" "$scratch/horalux.service" || {
  echo "$units/horalux.service does not start $expected: $(grep '^ExecStart=' "$scratch/horalux.service")" >&2
  exit 1
}
sed -i -e "s|^ExecStart=.*|ExecStart=$program|" -e "s|^WorkingDirectory=.*|WorkingDirectory=$scratch|" \
  "$scratch/horalux.service"

cd "$scratch"
status=0
report=$(systemd-analyze verify --man=no horalux.service horalux.timer 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  printf '%s\n' "$report" >&2
  echo "systemd-analyze verify: status $status" >&2
  exit 1
fi
