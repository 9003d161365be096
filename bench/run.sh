#!/usr/bin/env bash
# Whole-program figures: horalux on invented caller logs of 1,000 and 1,000,000 records, timed
# against `wc -l` and the awk count on the same file, headless and in an 80 x 25 terminal, with its
# peak memory; then the micro-benchmarks. Prints a markdown table.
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
make_log() { # records name
  local log=$work/logs/$2.log
  mkdir -p "$work/logs"
  if [ ! -s "$log" ] || [ ! -s "$log.expected" ] || [ "$generator" -nt "$log" ]; then
    echo "bench: writing $log ($1 records)" >&2
    "$generator" "$1" "$seed" "$log" >/dev/null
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

median() { # numbers...
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# --- the measurements --------------------------------------------------------------------------

make_log 1000 callers-1k
make_log 1000000 callers-1m
make_board callers-1k
make_board callers-1m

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
for name in callers-1k callers-1m; do
  run_headless $name
  run_wc $name
  run_awk $name
  [ $have_tmux = 0 ] || run_in_terminal $name
done

headless_1m=() wc_1m=() awk_1m=() terminal_1m=() headless_1k=() wc_1k=() terminal_1k=()
echo "bench: $runs alternating rounds" >&2
for ((round = 1; round <= runs; round++)); do
  warm callers-1m; run_headless callers-1m; headless_1m+=("$run_us")
  warm callers-1m; run_wc callers-1m; wc_1m+=("$run_us")
  warm callers-1m; run_awk callers-1m; awk_1m+=("$run_us")
  if [ $have_tmux = 1 ]; then warm callers-1m; run_in_terminal callers-1m; terminal_1m+=("$run_us"); fi
  # The small log's run is short and noisy: three samples a round.
  for _ in 1 2 3; do
    run_headless callers-1k; headless_1k+=("$run_us")
    run_wc callers-1k; wc_1k+=("$run_us")
  done
  if [ $have_tmux = 1 ]; then run_in_terminal callers-1k; terminal_1k+=("$run_us"); fi
done

rss_1k=0 rss_1m=0
for _ in 1 2 3; do
  kib=$(peak_rss callers-1k); [ "$kib" -gt "$rss_1k" ] && rss_1k=$kib
  kib=$(peak_rss callers-1m); [ "$kib" -gt "$rss_1m" ] && rss_1m=$kib
done

m_headless_1m=$(median "${headless_1m[@]}")
m_wc_1m=$(median "${wc_1m[@]}")
m_awk_1m=$(median "${awk_1m[@]}")
m_headless_1k=$(median "${headless_1k[@]}")
m_wc_1k=$(median "${wc_1k[@]}")
if [ $have_tmux = 1 ]; then
  m_terminal_1m=$(median "${terminal_1m[@]}")
  m_terminal_1k=$(median "${terminal_1k[@]}")
fi

# --- the table ---------------------------------------------------------------------------------

ms() { awk -v us="$1" 'BEGIN { printf (us < 10000 ? "%.2f ms" : "%.0f ms"), us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
missed=0
verdict() { # awk condition -> sets met
  if awk "BEGIN { exit !($1) }"; then met=yes; else met="**no**"; missed=$((missed + 1)); fi
}
log_mib=$(awk -v b="$(stat -c %s "$work/logs/callers-1m.log")" 'BEGIN { printf "%.0f", b / 1048576 }')

echo
echo "Logs: 1,000 and 1,000,000 records ($(expected callers-1m lines) lines, $log_mib MiB), page cache warm;"
echo "medians of $runs alternating rounds (of $((3 * runs)) runs for the 1K log headless)."
echo
echo "| measure | figure | target | met |"
echo "| --- | --- | --- | --- |"
verdict "$m_headless_1m <= 2.0 * $m_wc_1m"
echo "| headless 1M run vs \`wc -l\` | $(ratio "$m_headless_1m" "$m_wc_1m") ($(ms "$m_headless_1m") vs $(ms "$m_wc_1m")) | at most 2.0x | $met |"
verdict "$m_awk_1m >= 10 * $m_headless_1m"
echo "| mawk count vs headless 1M run | $(ratio "$m_awk_1m" "$m_headless_1m") faster ($(ms "$m_awk_1m") vs $(ms "$m_headless_1m")) | at least 10x | $met |"
if [ $have_tmux = 1 ]; then
  verdict "$m_terminal_1m <= 1.3 * $m_headless_1m"
  echo "| 80 x 25 terminal vs headless, 1M | $(ratio "$m_terminal_1m" "$m_headless_1m") ($(ms "$m_terminal_1m") vs $(ms "$m_headless_1m")) | at most 1.3x | $met |"
else
  echo "| 80 x 25 terminal vs headless, 1M | not measured (no tmux) | at most 1.3x | - |"
fi
verdict "$rss_1m <= 1.10 * $rss_1k + 1024"
echo "| peak RSS, 1M vs 1K log | $(awk -v a="$rss_1m" -v b="$rss_1k" 'BEGIN { printf "%+.1f%% (%d KiB vs %d KiB)", (a - b) * 100 / b, a, b }') | at most +10% + 1 MiB | $met |"
verdict "$m_headless_1k < 10000"
echo "| headless 1K run, two fsyncs included | $(ms "$m_headless_1k") | under 10 ms | $met |"
echo
echo "Also measured: \`wc -l\` on the 1K log $(ms "$m_wc_1k")$([ $have_tmux = 0 ] || echo "; the 1K run in the terminal $(ms "$m_terminal_1k")")."
echo "Machine: $(nproc) CPUs, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)."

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
