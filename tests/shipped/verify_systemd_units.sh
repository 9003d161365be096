#!/bin/sh
# The example systemd units verify together, pointed at the built program: systemd-analyze
# checks every setting and that the command is an executable file. It needs no running systemd.
# Usage: verify_systemd_units.sh PROGRAM UNIT_DIRECTORY
set -eu
program=$1
units=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cp "$units/horalux.service" "$units/horalux.timer" "$scratch/"
grep -qx 'ExecStart=/usr/local/bin/horalux' "$scratch/horalux.service" || {
  echo "horalux.service does not start /usr/local/bin/horalux" >&2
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
