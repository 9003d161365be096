#!/usr/bin/env bash
# The include rules of ARCHITECTURE.md hold in src/: every part includes only its own headers and
# those of the parts its line names, and every folder under src/ has a line.
#   tests/layers.sh SOURCE_DIR
set -euo pipefail
root=${1:?source directory}
map=$root/ARCHITECTURE.md

rules=$(awk '/<!-- layers:/ {found = 1; next} found && /^```text/ {inside = 1; next} inside && /^```/ {exit} inside' "$map")
[ -n "$rules" ] || { echo "layers: no layer table in $map" >&2; exit 1; }

status=0
declare -A allowed
while IFS=: read -r part parts; do
  part=$(echo "$part" | tr -d ' ')
  allowed[$part]=" $part $parts "
done <<<"$rules"

for dir in "$root"/src/*/; do
  part=$(basename "$dir")
  if [ -z "${allowed[$part]+set}" ]; then
    echo "layers: src/$part has no line in ARCHITECTURE.md" >&2
    status=1
    continue
  fi
  while IFS=: read -r file _ included; do
    target=${included#*\"}
    target=${target%%/*}
    case "${allowed[$part]}" in
      *" $target "*) ;;
      *) echo "layers: $file includes $target/, which src/$part may not" >&2; status=1 ;;
    esac
  done < <(grep -n '^#include "[^"]*/' "$dir"* 2>/dev/null || true)
done
for part in "${!allowed[@]}"; do
  [ -d "$root/src/$part" ] || { echo "layers: ARCHITECTURE.md names src/$part, which does not exist" >&2; status=1; }
done
[ "$status" -ne 0 ] || echo "layers: every include of src/ keeps to ARCHITECTURE.md"
exit "$status"
