#!/usr/bin/env bash
# Every C++ source under src/, tests/ and fuzz/checks/ is built: the build's lists name them one by
# one (src/sources.cmake, tests/CMakeLists.txt, fuzz/sources.cmake), so a file left out of them
# would be left out of the build, and its tests with it.
#   tests/sources_listed.sh SOURCE_DIR BUILT_SOURCES
# BUILT_SOURCES: the absolute paths of the sources of the build's targets, one a line.
set -euo pipefail
root=${1:?source directory}
built=${2:?list of built sources}

# Both sides relative to the source directory.
relative=$(awk -v root="$root/" 'index($0, root) == 1 { print substr($0, length(root) + 1) }' "$built" | sort -u)
unlisted=$(cd "$root" && find src tests fuzz/checks -name '*.cpp' | sort | comm -23 - <(printf '%s\n' "$relative"))
if [ -n "$unlisted" ]; then
  echo "sources_listed: in no list of the build (src/sources.cmake, tests/CMakeLists.txt, fuzz/sources.cmake):" >&2
  sed 's/^/  /' <<<"$unlisted" >&2
  exit 1
fi
