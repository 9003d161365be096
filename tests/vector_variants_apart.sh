#!/usr/bin/env bash
# The byte search's variants are each compiled for their own instruction set (byte_patterns_avx2.cpp
# with -mavx2): their objects lend no code to the rest of the program. Were an inline function of
# theirs left global or weak, the linker could keep their copy for every caller, and a processor
# without the instruction set would run it. What they may define for others is data: their table
# of searches and what the compiler and the sanitizers add beside it.
#   tests/vector_variants_apart.sh NM OBJECT...   (the objects of the core library; others are passed over)
set -euo pipefail
nm=${1:?nm}
shift

status=0
checked=0
for object in "$@"; do
  case $(basename "$object") in
    byte_patterns_*.o | byte_patterns_*.obj) ;;
    *) continue ;;
  esac
  checked=$((checked + 1))
  # POSIX format, names as linked: name type [value size].
  lent=$("$nm" --defined-only --extern-only -P "$object" | awk '$2 ~ /^[TWiu]$/')
  if [ -n "$lent" ]; then
    echo "vector_variants_apart: $(basename "$object") defines code other objects may link to:" >&2
    sed 's/^/  /' <<<"$lent" >&2
    status=1
  fi
done
if [ "$checked" -lt 3 ]; then
  echo "vector_variants_apart: the objects of byte_patterns_sse2, _avx2 and _neon were not among the $# given" >&2
  exit 1
fi
[ "$status" -ne 0 ] || echo "vector_variants_apart: the $checked variant objects define no code outside themselves"
exit "$status"
