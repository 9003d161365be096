#!/usr/bin/env bash
# Installs the Debian packages that one or more groups of make targets need, and only what is
# missing. As root it says what it installs and runs apt-get; otherwise it prints the one
# apt-get line to run and fails. Nothing is installed at run time: these are development tools.
#
#   tools/install-deps.sh GROUP...      groups: tests arm64 fuzz lint package bench windows
#   tools/install-deps.sh --list GROUP  the packages of a group, one a line
#
# Only the arm64 group adds a dpkg architecture (arm64, for libfaketime:arm64).
set -euo pipefail

packages_of() {
  case "$1" in
    # The sanitized test build and every test of `make test`: GoogleTest, libfaketime for a fixed
    # clock, tmux as a real terminal, chromium as a real browser with the DejaVu fonts the web
    # page names and libpng for its screenshots, mandoc for the man page, systemd-analyze for the
    # units.
    tests) echo cmake g++ make libgtest-dev libgmock-dev faketime tmux chromium fonts-dejavu-core libpng-dev mandoc systemd ;;
    # The cross build and qemu-user; GoogleTest is built for arm64 from Debian's sources. The
    # cross-built programs run on the multiarch libraries (libstdc++6:arm64 and the libc6:arm64
    # that libfaketime:arm64 brings), which dpkg-shlibdeps also reads for the arm64 package.
    arm64) echo cmake make g++-aarch64-linux-gnu qemu-user googletest libfaketime:arm64 libstdc++6:arm64 dpkg-dev file ;;
    # clang 16 with libFuzzer, building against g++'s libstdc++.
    fuzz) echo cmake make g++ clang-16 libclang-rt-16-dev ;;
    # clang-format and clang-tidy 16, and the g++ configuration whose compile_commands.json
    # clang-tidy reads (git lists the sources to format).
    lint) echo cmake make g++ git clang-format-16 clang-tidy-16 ;;
    # CPack's Debian package (dpkg-shlibdeps, strip), and its test: libfaketime for a fixed clock,
    # lintian's verdict, systemd-analyze for the service unit's check and exposure.
    package) echo cmake g++ make dpkg-dev file libfaketime lintian systemd ;;
    # The Windows cross build (mingw-w64's g++, its -posix threads variant) and wine to run its
    # programs; GoogleTest is built for Windows from Debian's sources.
    windows) echo cmake make g++-mingw-w64-x86-64 googletest wine zip ;;
    bench) echo cmake g++ make libbenchmark-dev mawk time tmux coreutils ;;
    *) echo "install-deps: unknown group '$1' (tests arm64 fuzz lint package bench windows)" >&2; return 1 ;;
  esac
}

# A name without an architecture means the machine's own (or "all"): once arm64 is added, a
# package may be installed for either.
installed() {
  local want
  case "$1" in
    *:*) want=${1#*:} ;;
    *) want="$(dpkg --print-architecture)|all" ;;
  esac
  dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$1" 2>/dev/null | grep -qxE "installed ($want)"
}

if [ "${1:-}" = --list ]; then
  packages_of "${2:?group}" | tr ' ' '\n'
  exit 0
fi
[ $# -gt 0 ] || { echo "usage: tools/install-deps.sh GROUP... (tests arm64 fuzz lint package bench windows)" >&2; exit 2; }

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: not a Debian system; install by hand: $(for g in "$@"; do packages_of "$g"; done | tr '\n' ' ')" >&2
  exit 1
fi

wanted=()
for group in "$@"; do
  for package in $(packages_of "$group"); do
    installed "$package" || wanted+=("$package")
  done
done
[ ${#wanted[@]} -gt 0 ] || exit 0

needs_arch=0
for package in "${wanted[@]}"; do
  case "$package" in *:arm64) needs_arch=1 ;; esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing for '$*': ${wanted[*]}" >&2
  [ "$needs_arch" -eq 0 ] || echo "  sudo dpkg --add-architecture arm64" >&2
  echo "  sudo apt-get update && sudo apt-get install ${wanted[*]}" >&2
  exit 1
fi

echo "install-deps: installing for '$*': ${wanted[*]}" >&2
if [ "$needs_arch" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run on the machine holds the lock for a while: wait for it rather than fail.
lock_wait=(-o DPkg::Lock::Timeout=600)
apt-get "${lock_wait[@]}" update -qq
apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${wanted[@]}" </dev/null >/dev/null
for package in "${wanted[@]}"; do
  installed "$package" || { echo "install-deps: $package did not install" >&2; exit 1; }
done
