#!/usr/bin/env bash
# `make install` and `make uninstall` on a build, in scratch directories: the installed units name
# the installed program, PREFIX/bin/horalux, with no DESTDIR in the path, and verify as they are;
# the uninstall then removes every file the install put in place, and nothing else.
# Usage: install_uninstall.sh BUILD_DIRECTORY
set -euo pipefail
unset DESTDIR
here=$(cd "$(dirname "$0")" && pwd)
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "install_uninstall: $*" >&2
  failures=$((failures + 1))
}

# The files of a tree, one a line, with the directories that hold none left out.
files() { (cd "$1" && find . ! -type d | sort); }

# Installed files: where they are put (ROOT) and the path the units name (PREFIX).
installs() {
  local root=$1 prefix=$2
  for file in bin/horalux share/bash-completion/completions/horalux share/man/man1/horalux.1 share/doc/horalux/README.md \
    share/doc/horalux/examples/board/SF/WORK/CALLERS.LOG \
    share/doc/horalux/examples/board/SF/WORK/HORALUX.CFG share/doc/horalux/examples/systemd/horalux.service \
    share/doc/horalux/examples/systemd/horalux.timer; do
    [ -f "$root/$file" ] || fail "no $file under $root"
  done
  [ -x "$root/bin/horalux" ] || fail "$root/bin/horalux is no program"
  [ -d "$root/share/doc/horalux/examples/board/SF/DISPLAY" ] || fail "no display directory in the example board"
  local service=$root/share/doc/horalux/examples/systemd/horalux.service
  grep -qxF "ExecStart=$prefix/bin/horalux" "$service" ||
    fail "the installed service does not start $prefix/bin/horalux: $(grep '^ExecStart=' "$service")"
}

# Uninstalled: the files that were there before the install are there, and no other; nothing of
# the documentation's directory is left.
uninstalls() {
  local root=$1 before=$2
  cmake -P "$build/uninstall.cmake" >/dev/null
  [ "$(files "$root")" = "$before" ] || fail "after the uninstall, not the files of before:
$(diff <(printf '%s\n' "$before") <(files "$root"))"
  [ ! -e "$root/share/doc/horalux" ] || fail "the uninstall left $root/share/doc/horalux"
}

# Into a prefix that already holds another program's files, which stay.
prefix=$scratch/prefix
mkdir -p "$prefix/bin" "$prefix/share/doc/other"
echo other >"$prefix/bin/other"
echo other >"$prefix/share/doc/other/README"
before=$(files "$prefix")
cmake --install "$build" --prefix "$prefix" >/dev/null
installs "$prefix" "$prefix"
# There, the program the units name is the installed one: they verify unchanged.
sh "$here/verify_systemd_units.sh" "$prefix/share/doc/horalux/examples/systemd" "$prefix/bin/horalux" ||
  fail "the installed units do not verify"
uninstalls "$prefix" "$before"

# Below a DESTDIR, as a package's build does: the units name the prefix alone.
stage=$scratch/stage
mkdir -p "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /opt/horalux >/dev/null
installs "$stage/opt/horalux" /opt/horalux
DESTDIR=$stage uninstalls "$stage" ""

[ "$failures" -eq 0 ] || exit 1
