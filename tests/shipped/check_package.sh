#!/usr/bin/env bash
# Checks the Debian package of a build without installing it: its fields and files, and that the
# program unpacked from it, run in the example board it ships, writes the expected bulletins.
# Usage: check_package.sh BUILD_DIRECTORY [ARCHITECTURE]
#   ARCHITECTURE defaults to dpkg's. HORALUX_LAUNCHER runs another processor's program (for
#   example qemu-aarch64); the preloaded libfaketime of that processor is passed to it with -E.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
architecture=${2:-$(dpkg --print-architecture)}
failures=0
fail() {
  echo "check_package: $*" >&2
  failures=$((failures + 1))
}

shopt -s nullglob
debs=("$1"/horalux_*_"$architecture".deb)
[ ${#debs[@]} -eq 1 ] || { echo "check_package: not one horalux_*_$architecture.deb in $1" >&2; exit 1; }
deb=${debs[0]}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The fields.
field() { dpkg-deb --field "$deb" "$1"; }
version=$(sed -n 's/^project(horalux VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(field Package)" = horalux ] || fail "Package is '$(field Package)'"
[ -n "$version" ] && [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', CMake's '$version'"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@example\.org\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -ge 2 ] && [ -n "$(printf '%s\n' "$description" | head -n 1)" ] ||
  fail "Description lacks its one-line or its longer part"
# dpkg-shlibdeps writes versioned dependencies on the libraries the program links.
for library in libc6 libstdc++6; do
  [[ ", $(field Depends)" == *", $library (>= "* ]] || fail "Depends lacks $library: '$(field Depends)'"
done

# The files.
dpkg-deb --extract "$deb" "$scratch/root"
root=$scratch/root/usr
for file in bin/horalux share/bash-completion/completions/horalux share/man/man1/horalux.1.gz share/doc/horalux/copyright share/doc/horalux/changelog.gz \
  share/doc/horalux/README.md \
  share/doc/horalux/examples/board/SF/WORK/HORALUX.CFG share/doc/horalux/examples/board/SF/WORK/CALLERS.LOG \
  share/doc/horalux/examples/systemd/horalux.service share/doc/horalux/examples/systemd/horalux.timer; do
  [ -f "$root/$file" ] || fail "no /usr/$file"
done
[ -d "$root/share/doc/horalux/examples/board/SF/DISPLAY" ] || fail "no display directory in the example board"
case "$(file -b "$root/bin/horalux")" in
  *", stripped"*) ;;
  *) fail "the program is not stripped: $(file -b "$root/bin/horalux")" ;;
esac
grep -q 'Copyright (c) .* the Horalux authors' "$root/share/doc/horalux/copyright" &&
  grep -q 'Permission is hereby granted' "$root/share/doc/horalux/copyright" || fail "copyright lacks the MIT licence"
gzip -t "$root/share/man/man1/horalux.1.gz" || fail "the man page is no gzip file"
# The example service starts the package's program (the ctest checks verify the units).
service=$root/share/doc/horalux/examples/systemd/horalux.service
grep -qx 'ExecStart=/usr/bin/horalux' "$service" ||
  fail "the service does not start /usr/bin/horalux: $(grep '^ExecStart=' "$service")"
# The service verifies with the unpacked program standing in for /usr/bin/horalux, and its
# sandbox's exposure (0 to 10, lower is safer) is shown.
sh "$here/verify_systemd_units.sh" "$(dirname "$service")" /usr/bin/horalux "$root/bin/horalux" ||
  fail "the package's systemd units do not verify"
exposure=$(cd "$(dirname "$service")" && systemd-analyze security --offline=true --no-pager horalux.service 2>&1 |
  sed -n 's/^→ Overall exposure level for horalux.service: //p')
echo "check_package: the service's exposure level: ${exposure:-unknown}"
case "$exposure" in
  0.* | 1.*) ;;
  *) fail "the service's exposure level is '${exposure:-unknown}', not below 2.0" ;;
esac

# The unpacked program in a copy of the example board, at a fixed time, with no terminal.
drive=$scratch/drive-c
cp -R "$root/share/doc/horalux/examples/board" "$drive"
multiarch=$(dpkg-architecture -a "$architecture" -q DEB_HOST_MULTIARCH 2>/dev/null)
faketime=/usr/lib/$multiarch/faketime/libfaketime.so.1
[ -f "$faketime" ] || { echo "check_package: no $faketime (Debian: libfaketime:$architecture)" >&2; exit 1; }
launch=()
if [ -n "${HORALUX_LAUNCHER:-}" ]; then
  read -r -a launch <<<"$HORALUX_LAUNCHER"
  launch+=(-E "LD_PRELOAD=$faketime")
else
  launch=(env "LD_PRELOAD=$faketime")
fi
status=0
(cd "$drive" && TZ=UTC FAKETIME="2026-10-27 04:00:00" DONT_FAKE_MONOTONIC=1 \
  setsid "${launch[@]}" "$root/bin/horalux" </dev/null >"$scratch/stdout" 2>"$scratch/stderr") || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$scratch/stdout" "$scratch/stderr")"
[ ! -s "$scratch/stdout" ] && [ ! -s "$scratch/stderr" ] ||
  fail "the program wrote: $(cat "$scratch/stdout" "$scratch/stderr")"
for bulletin in HOURS.BBS HOURS.CLR; do
  cmp "$here/expected/$bulletin" "$drive/SF/DISPLAY/$bulletin" || fail "$bulletin differs from tests/shipped/expected"
done

[ "$failures" -eq 0 ] || exit 1
echo "check_package: $deb: fields, files and the board's bulletins as expected"
