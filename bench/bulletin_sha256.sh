#!/usr/bin/env bash
# The bulletins of fixed logs, checked against the list of their SHA-256 sums in
# bench/bulletin-sha256.txt, so that a change to the scan or the reader that alters one byte of a
# bulletin is seen. Each log is run in a board of its own with the clock frozen (faketime).
#
#   bench/bulletin_sha256.sh check|list SET HORALUX TOOL WORK_DIR
#
# SET "bench": the bench logs of every shape, of 1,000 and 1,000,000 records (TOOL is
# horalux_make_log, seeded as bench/run.sh seeds it). SET "tests": the tests' generated logs
# (TOOL is horalux_write_test_logs) and the inputs of the bulletins fuzz corpus. "list" prints the
# lines of the set as the list holds them; "check" compares them with the list and fails on any
# difference.
set -euo pipefail

mode=${1:?check or list}
set=${2:?bench or tests}
horalux=$(realpath "${3:?the program}")
tool=$(realpath "${4:?the log generator}")
mkdir -p "${5:?work directory}"
work=$(cd "$5" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
list=$here/bulletin-sha256.txt
shapes=(board detail wide)

logs=$work/$set-logs
mkdir -p "$logs"
case $set in
  bench)
    for shape in "${shapes[@]}"; do
      for records in 1000 1000000; do
        log=$logs/$shape-$records.log
        if [ ! -s "$log" ] || [ "$tool" -nt "$log" ]; then
          "$tool" --shape=$shape $records 1997 "$log" >/dev/null
        fi
      done
    done
    ;;
  tests)
    "$tool" "$logs"
    for input in "$here"/../fuzz/corpus/bulletins/*; do cp "$input" "$logs/corpus-$(basename "$input").log"; done
    ;;
  *) echo "bulletin_sha256: no set $set" >&2; exit 2 ;;
esac

sum() { if [ -f "$1" ]; then sha256sum <"$1" | cut -c1-64; else echo -; fi; }

board=$work/board
actual=$work/$set.actual
: >"$actual"
# One run on a fresh board: the line of checksums it gives.
checksums() {
  rm -rf "$board"
  mkdir -p "$board/SF/WORK" "$board/SF/DISPLAY"
  printf 'Checksum Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n' >"$board/SF/WORK/HORALUX.CFG"
  cp "$1" "$board/SF/WORK/CALLERS.LOG"
  (cd "$board" && ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
    setsid -w faketime -f '1997-01-03 09:30:00' "$horalux" </dev/null >/dev/null 2>&1) || true
  echo "$set $(basename "$1" .log) $(sum "$1") $(sum "$board/SF/DISPLAY/HOURS.BBS") $(sum "$board/SF/DISPLAY/HOURS.CLR")"
}

for log in "$logs"/*.log; do
  line=$(checksums "$log")
  # A launcher that starts the program through an emulator (wine) may, rarely, fail to run it at
  # all: a line that differs is made once more, so only a difference that repeats is reported.
  if [ "$mode" = check ] && [ -n "${HORALUX_TEST_LAUNCHER:-}" ] && ! grep -qxF "$line" "$list"; then
    echo "bulletin_sha256: $(basename "$log") differs, run once more" >&2
    line=$(checksums "$log")
  fi
  echo "$line" >>"$actual"
done
rm -rf "$board"

if [ "$mode" = list ]; then
  cat "$actual"
  exit 0
fi
if ! diff <(grep "^$set " "$list") "$actual" >"$work/$set.diff"; then
  echo "bulletin_sha256: the $set bulletins differ from $list (listed <, now >):" >&2
  cat "$work/$set.diff" >&2
  exit 1
fi
echo "bulletin_sha256: $(wc -l <"$actual") $set logs, every bulletin as listed"
