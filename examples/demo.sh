#!/bin/sh
# Runs the program on the sample board and shows the colour bulletin it wrote.
# Usage: demo.sh PROGRAM DEMO_DIRECTORY
set -eu
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
demo=$2
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$demo"
mkdir -p "$demo"
cp -R "$here/board/." "$demo/"
rm -f "$demo/SF/DISPLAY/.keep"

# The working directory is drive C: of the board.
status=0
(cd "$demo" && "$program") || status=$?
sleep 1
printf '\n\n'
if [ "$status" -ne 0 ]; then
  echo "horalux ended with status $status" >&2
  exit "$status"
fi
# The bulletins are code page 437; the terminal speaks UTF-8.
iconv -f CP437 -t UTF-8 "$demo/SF/DISPLAY/HOURS.CLR"
printf '\nBulletins written to %s\n' "$demo/SF/DISPLAY"
