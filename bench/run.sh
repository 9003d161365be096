#!/usr/bin/env bash
# Whole-program figures: horalux on invented caller logs of three shapes, each of 1,000 and 1,000,000
# records (and a board log of 2,000,000 for its memory), timed against `wc -l` and the awk count on
# the same file, headless and in an 80 x 25 terminal, with its peak memory; hostile logs against an
# ordinary log of the same size; then the micro-benchmarks. Prints a markdown table.
#
#   bench/run.sh RELEASE_DIR WORK_DIR        (what `make bench` runs)
#
# Every timed run is checked (exit status, both bulletins written, the Total line and the caller
# numbers as the generator expects them), so a run that fails fast cannot look fast.
# BENCH_RUNS sets the number of alternating rounds (default 11); BENCH_MICRO=0 skips the
# micro-benchmarks.
set -euo pipefail

# Internal: run a command and write "status microseconds" to a file. The timing wraps nothing but
# the command itself, the same way headless, in the terminal and for the peer commands.
if [ "${1:-}" = "--timed" ]; then
  result=$2
  shift 2
  start=$EPOCHREALTIME
  status=0
  "$@" || status=$?
  end=$EPOCHREALTIME
  echo "$status $(( 10#${end//[.,]/} - 10#${start//[.,]/} ))" >"$result.part"
  mv "$result.part" "$result"
  exit 0
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
self=$here/run.sh
release=$(cd "${1:?release build directory}" && pwd)
mkdir -p "${2:?work directory}"
work=$(cd "$2" && pwd)
runs=${BENCH_RUNS:-11}
# The scan's workers: the processors of the affinity mask (what nproc counts), at most 8.
workers=$(nproc)
[ "$workers" -le 8 ] || workers=8
seed=1997

horalux=$release/horalux
generator=$release/bench/horalux_make_log
micro=$release/bench/horalux_micro
awk_count=$here/hourly.awk
for tool in "$horalux" "$generator"; do
  [ -x "$tool" ] || { echo "bench: $tool is missing (run make bench)" >&2; exit 1; }
done
for tool in mawk wc setsid /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 1; }
done

die() {
  echo "bench: $*" >&2
  exit 1
}

# --- logs and boards ---------------------------------------------------------------------------

# The logs are cached; a newer generator makes them again.
make_log() { # records name --shape=...
  local log=$work/logs/$2.log
  mkdir -p "$work/logs"
  if [ ! -s "$log" ] || [ ! -s "$log.expected" ] || [ "$generator" -nt "$log" ]; then
    echo "bench: writing $log ($1 records, $3)" >&2
    "$generator" "$3" "$1" "$seed" "$log" >/dev/null
  fi
}

expected() { # name key
  awk -v key="$2" '$1 == key { print $2 }' "$work/logs/$1.log.expected"
}

make_board() { # name
  local board=$work/board-$1
  mkdir -p "$board/SF/WORK" "$board/SF/DISPLAY"
  printf 'Bench Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n' >"$board/SF/WORK/HORALUX.CFG"
  ln -f "$work/logs/$1.log" "$board/SF/WORK/CALLERS.LOG" 2>/dev/null ||
    cp "$work/logs/$1.log" "$board/SF/WORK/CALLERS.LOG"
}

# --- checked runs ------------------------------------------------------------------------------

# The figures of the last run, from a --timed result file.
take_result() { # result-file -> sets run_status, run_us
  local fields
  read -r -a fields <"$1"
  run_status=${fields[0]}
  run_us=${fields[1]}
}

# The bulletins the last run wrote hold the expected total and caller numbers.
check_bulletins() { # name mode
  local board=$work/board-$1 file
  [ "$run_status" = 0 ] || die "$2 run on $1 ended with status $run_status: $(tr -d '\r' <"$board/stdout" 2>/dev/null)"
  for file in HOURS.BBS HOURS.CLR; do
    [ -s "$board/SF/DISPLAY/$file" ] || die "$2 run on $1 wrote no $file"
    grep -aq "Total Callers :  $(expected "$1" calls)"$'\r'"\$" "$board/SF/DISPLAY/$file" ||
      die "$2 run on $1: the Total line of $file is not $(expected "$1" calls)"
    grep -aq ": Caller #  $(expected "$1" first)"$'\r'"\$" "$board/SF/DISPLAY/$file" ||
      die "$2 run on $1: the first caller in $file is not $(expected "$1" first)"
    grep -aq ": Caller #  $(expected "$1" last)"$'\r'"\$" "$board/SF/DISPLAY/$file" ||
      die "$2 run on $1: the last caller in $file is not $(expected "$1" last)"
  done
}

clear_bulletins() { # name
  rm -f "$work/board-$1/SF/DISPLAY/HOURS.BBS" "$work/board-$1/SF/DISPLAY/HOURS.CLR"
}

# No controlling terminal (setsid), no keyboard: as from a nightly scheduler.
run_headless() { # name
  local board=$work/board-$1
  clear_bulletins "$1"
  rm -f "$work/result"
  (cd "$board" && setsid -w bash "$self" --timed "$work/result" "$horalux" </dev/null >"$board/stdout" 2>&1)
  take_result "$work/result"
  check_bulletins "$1" headless
}

tmux_socket=horalux-bench-$$
run_in_terminal() { # name
  local board=$work/board-$1 waited=0
  clear_bulletins "$1"
  rm -f "$work/result"
  tmux -L "$tmux_socket" -f /dev/null new-session -d -x 80 -y 25 -c "$board" \
    "bash '$self' --timed '$work/result' '$horalux' 2>'$board/stdout'"
  while [ ! -s "$work/result" ]; do
    sleep 0.01
    waited=$((waited + 1))
    [ $waited -lt 6000 ] || die "the terminal run on $1 did not end within a minute"
  done
  take_result "$work/result"
  check_bulletins "$1" terminal
}

run_wc() { # name
  local log=$work/logs/$1.log
  rm -f "$work/result"
  bash "$self" --timed "$work/result" wc -l "$log" >"$work/wc.out"
  take_result "$work/result"
  [ "$run_status" = 0 ] && [ "$(awk '{ print $1 }' "$work/wc.out")" = "$(expected "$1" lines)" ] ||
    die "wc -l on $1 did not count $(expected "$1" lines) lines"
}

run_awk() { # name
  local log=$work/logs/$1.log
  rm -f "$work/result"
  bash "$self" --timed "$work/result" mawk -f "$awk_count" "$log" >"$work/awk.out"
  take_result "$work/result"
  [ "$run_status" = 0 ] && [ "$(awk '$1 == "total" { print $2 }' "$work/awk.out")" = "$(expected "$1" calls)" ] ||
    die "the awk count on $1 did not find $(expected "$1" calls) calls"
}

peak_rss() { # name -> KiB
  local board=$work/board-$1
  clear_bulletins "$1"
  (cd "$board" && /usr/bin/time -f %M -o "$work/rss" setsid -w "$horalux" </dev/null >"$board/stdout" 2>&1) &&
    run_status=0 || run_status=$?
  check_bulletins "$1" "peak memory"
  tail -n 1 "$work/rss"
}

# Reads the log once, untimed, right before a timed command: the host may have dropped some of its
# pages from the cache since the last run, and they should not fall to whichever command comes next.
warm() { # name
  cat "$work/logs/$1.log" >/dev/null
}

# A run whose outcome is not checked (a hostile log may count nothing): its time alone.
run_unchecked() { # board-directory
  rm -f "$work/result"
  (cd "$1" && setsid -w bash "$self" --timed "$work/result" "$horalux" </dev/null >/dev/null 2>&1)
  take_result "$work/result"
}

median() { # numbers...
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# --- the measurements --------------------------------------------------------------------------

# Three shapes of log (see tests/support/log_shapes.hpp), each of 1,000 and 1,000,000 records.
shapes=(board detail wide)
for shape in "${shapes[@]}"; do
  make_log 1000 $shape-1k --shape=$shape
  make_log 1000000 $shape-1m --shape=$shape
  make_board $shape-1k
  make_board $shape-1m
done
make_log 2000000 board-2m --shape=board
make_board board-2m

# Hostile logs of 32 MiB after a record (64 MiB for the long line), each with an ordinary log of
# the same size: the board log's first lines.
hostile_board() { # name size-in-MiB (the log on standard input)
  local board=$work/hostile-$1
  mkdir -p "$board/SF/WORK" "$board/SF/DISPLAY"
  printf 'Bench Board\r\nHOURS\r\nC:\\SF\\WORK\r\nC:\\SF\\DISPLAY\r\n' >"$board/SF/WORK/HORALUX.CFG"
  cat >"$board/SF/WORK/CALLERS.LOG"
}
record=$(head -c 4096 "$work/logs/board-1k.log" | awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } { print } /^  ---/ { exit }')
pairs() { awk -v n="$1" 'BEGIN { ORS = ""; s = "\n\r"; for (i = 0; i < 10; i++) s = s s; for (i = 0; i < n; i++) print s }'; }
if [ ! -s "$work/hostile-nuls/SF/WORK/CALLERS.LOG" ] || [ "$generator" -nt "$work/hostile-nuls/SF/WORK/CALLERS.LOG" ]; then
  echo "bench: writing the hostile logs" >&2
  { printf '%s' "$record"; head -c 32M /dev/zero; } | hostile_board nuls
  { printf '%s' "$record"; pairs 16384; } | hostile_board lfcr-pairs
  { printf '%s' "$record"; for ((mib = 0; mib < 32; mib++)); do
      head -c $((768 * 1024)) "$work/logs/board-1m.log" | tail -c +$((mib * 4096 + 1)); pairs 128; done; printf '\r\n'; } |
    hostile_board lfcr-tails
  { printf '%s' "$record"; head -c 64M /dev/zero | tr '\0' x; printf '\r\n'; } | hostile_board long-line
  head -c 32M "$work/logs/board-1m.log" | hostile_board ordinary-32
  head -c 64M "$work/logs/board-1m.log" | hostile_board ordinary-64
fi
hostiles=(nuls lfcr-pairs lfcr-tails long-line)
declare -A hostile_size=([nuls]=32 [lfcr-pairs]=32 [lfcr-tails]=32 [long-line]=64)

have_tmux=1
command -v tmux >/dev/null || have_tmux=0
cleanup() {
  [ $have_tmux = 0 ] && return
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  # A server that ended with its last session leaves its socket behind.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$tmux_socket"
}
trap cleanup EXIT

# Warm the page cache (and check every command once) before anything is timed.
for shape in "${shapes[@]}"; do
  for name in $shape-1k $shape-1m; do
    run_headless $name
    run_wc $name
    run_awk $name
    [ $have_tmux = 0 ] || run_in_terminal $name
  done
done

# samples[measure-name] holds the microseconds of every round, blank-separated.
declare -A samples
sample() { samples[$1]+=" $run_us"; }
echo "bench: $runs alternating rounds" >&2
for ((round = 1; round <= runs; round++)); do
  for shape in "${shapes[@]}"; do
    big=$shape-1m small=$shape-1k
    warm $big; run_headless $big; sample headless-$big
    warm $big; run_wc $big; sample wc-$big
    warm $big; run_awk $big; sample awk-$big
    if [ $have_tmux = 1 ]; then warm $big; run_in_terminal $big; sample terminal-$big; fi
    # The small log's run is short and noisy: three samples a round.
    for _ in 1 2 3; do
      run_headless $small; sample headless-$small
      run_wc $small; sample wc-$small
    done
    if [ $have_tmux = 1 ]; then run_in_terminal $small; sample terminal-$small; fi
  done
  for name in "${hostiles[@]}" ordinary-32 ordinary-64; do
    run_unchecked "$work/hostile-$name"; sample hostile-$name
  done
done

declare -A rss
for shape in "${shapes[@]}" 2m; do
  names="$shape-1k $shape-1m"
  [ "$shape" = 2m ] && names="board-2m"
  for name in $names; do
    rss[$name]=0
    for _ in 1 2 3; do
      kib=$(peak_rss $name)
      [ "$kib" -gt "${rss[$name]}" ] && rss[$name]=$kib
    done
  done
done

declare -A m
for key in "${!samples[@]}"; do
  # shellcheck disable=SC2086 # the samples are numbers, split on purpose
  m[$key]=$(median ${samples[$key]})
done

# --- the table ---------------------------------------------------------------------------------

ms() { awk -v us="$1" 'BEGIN { printf (us < 10000 ? "%.2f ms" : "%.0f ms"), us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
missed=0
# One row: a figure for each shape and whether both meet the target.
row_figures=() row_met=yes
figure() { # text awk-condition
  row_figures+=("$1")
  awk "BEGIN { exit !($2) }" || row_met="**no**"
}
row() { # measure target
  local line="| $1 |" figure
  for figure in "${row_figures[@]}"; do line+=" $figure |"; done
  echo "$line $2 | $row_met |"
  [ "$row_met" = yes ] || missed=$((missed + 1))
  row_figures=() row_met=yes
}
describe() { # name
  awk -v b="$(stat -c %s "$work/logs/$1.log")" -v lines="$(expected "$1" lines)" \
    'BEGIN { printf "%.1f M lines, %.0f MiB", lines / 1e6, b / 1048576 }'
}

echo
echo "Logs of 1,000 and 1,000,000 records in three shapes (board: $(describe board-1m);"
echo "detail: $(describe detail-1m); wide: $(describe wide-1m)), page cache warm; medians of $runs"
echo "alternating rounds (of $((3 * runs)) runs for the 1K logs headless)."
echo
echo "Workers: $workers (the processors this process may use, at most 8)."
echo
echo "| measure | board log | detail log | wide log | target | met |"
echo "| --- | --- | --- | --- | --- | --- |"
fastest=0
for shape in "${shapes[@]}"; do
  h=${m[headless-$shape-1m]} w=${m[wc-$shape-1m]}
  figure "$(ratio "$h" "$w") ($(ms "$h") vs $(ms "$w"))" "$h <= 0.75 * $w"
done
row "headless 1M run vs \`wc -l\` ($workers workers)" "at most 0.75x"
for shape in "${shapes[@]}"; do
  h=${m[headless-$shape-1m]} a=${m[awk-$shape-1m]}
  figure "$(ratio "$a" "$h") faster ($(ms "$a") vs $(ms "$h"))" "$a >= 40 * $h"
done
row "mawk count vs headless 1M run" "at least 40x"
if [ $have_tmux = 1 ]; then
  for shape in "${shapes[@]}"; do
    h=${m[headless-$shape-1m]} t=${m[terminal-$shape-1m]}
    figure "$(ratio "$t" "$h") ($(ms "$t") vs $(ms "$h"))" "$t <= 1.1 * $h"
  done
  row "80 x 25 terminal vs headless, 1M" "at most 1.1x"
else
  echo "| 80 x 25 terminal vs headless, 1M | not measured (no tmux) | not measured | not measured | at most 1.1x | - |"
fi
for shape in "${shapes[@]}"; do
  big=${rss[$shape-1m]} small=${rss[$shape-1k]}
  figure "$(awk -v a="$big" -v b="$small" 'BEGIN { printf "%+.1f MiB (%d vs %d KiB)", (a - b) / 1024, a, b }')" \
    "$big <= $small + 16384"
done
row "peak RSS, 1M vs 1K log" "at most +16 MiB"
big=${rss[board-2m]} small=${rss[board-1k]}
figure "$(awk -v a="$big" -v b="$small" 'BEGIN { printf "board: %+.1f MiB (%d vs %d KiB)", (a - b) / 1024, a, b }')" \
  "$big <= $small + 16384"
figure "-" 1
figure "-" 1
row "peak RSS, 2M vs 1K log" "at most +16 MiB"
for name in "${hostiles[@]}"; do
  h=${m[hostile-$name]} o=${m[hostile-ordinary-${hostile_size[$name]}]}
  echo "| hostile: $name (${hostile_size[$name]} MiB) vs an ordinary log | $(ratio "$h" "$o") ($(ms "$h") vs $(ms "$o")) | | | at most 2x | $(awk -v a="$h" -v b="$o" 'BEGIN { print (a <= 2 * b) ? "yes" : "**no**" }') |"
  awk -v a="$h" -v b="$o" 'BEGIN { exit !(a > 2 * b) }' && missed=$((missed + 1))
done
for shape in "${shapes[@]}"; do
  h=${m[headless-$shape-1k]}
  figure "$(ms "$h")" "$h <= 5000"
done
row "headless 1K run, two fsyncs included" "at most 5 ms"
echo
also="\`wc -l\` on the 1K logs $(ms "${m[wc-board-1k]}"), $(ms "${m[wc-detail-1k]}") and $(ms "${m[wc-wide-1k]}")"
[ $have_tmux = 0 ] || also+="; the 1K runs in the terminal $(ms "${m[terminal-board-1k]}"), $(ms "${m[terminal-detail-1k]}") and $(ms "${m[terminal-wide-1k]}")"
echo "Also measured: $also."
echo "Machine: $(nproc) CPUs, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo); load average at the end $(cut -d' ' -f1-3 /proc/loadavg)."

if [ "${BENCH_MICRO:-1}" != 0 ] && [ -x "$micro" ]; then
  echo
  echo "Micro-benchmarks (brief):"
  echo
  "$micro" --benchmark_min_time=0.05 2>&1 | sed 's/^/    /'
fi

if [ $missed -gt 0 ]; then
  echo
  echo "bench: $missed target(s) missed" >&2
fi
exit 0
