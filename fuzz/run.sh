#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) side by side for a bounded time, each on its own
# working corpus seeded from fuzz/corpus/, and prints how many inputs each one ran.
# Usage: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# A finding (crash, broken check, leak, timeout, out of memory) fails the script; the input that
# found it is left in BUILD_DIR/artifacts/TARGET/ and belongs in tests/faults/regressions/TARGET/.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="$2"
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_value reader bulletins dos_name scan_pieces)

pids=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  cp -n "$here/corpus/$target"/* "$corpus"/ 2>/dev/null || true
  "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=8192 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$artifacts/" "$corpus" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-12s %8s %14s %12s  %s\n' target seconds executions "per second" outcome
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  wait "${pids[$i]}"
  status=$?
  log="$build/logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  outcome="no finding"
  if [ "$status" -ne 0 ]; then
    outcome="FINDING (status $status), see $log and $build/artifacts/$target/"
    failed=1
  fi
  printf '%-12s %8s %14s %12s  %s\n' "$target" "$seconds" "${runs:-?}" "${rate:-?}" "$outcome"
done
if [ "$failed" -ne 0 ]; then
  for target in "${targets[@]}"; do grep -A3 -E '^(==[0-9]+==ERROR|[a-z_]+: )' "$build/logs/$target.log" | head -20; done
fi
exit "$failed"
