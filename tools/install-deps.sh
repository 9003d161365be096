#!/usr/bin/env bash
# Installs the Debian packages that one or more groups of make targets need, and only what is
# missing. As root it says what it installs and runs apt-get; otherwise it prints the one
# apt-get line to run and fails. Nothing is installed at run time: these are development tools.
#
#   tools/install-deps.sh GROUP...      groups: tests arm64 fuzz lint package bench
#   tools/install-deps.sh --list GROUP  the packages of a group, one a line
#
# Only the arm64 group adds a dpkg architecture (arm64, for libfaketime:arm64).
set -euo pipefail

packages_of() {
  case "$1" in
    # The sanitized test build and every test of `make test`: GoogleTest, libfaketime for a fixed
    # clock, tmux as a real terminal, mandoc for the man page, systemd-analyze for the units, the
    # dpkg tools for the package test.
    tests) echo cmake g++ make libgtest-dev libgmock-dev faketime tmux mandoc systemd dpkg-dev file ;;
    # The cross build and qemu-user; GoogleTest is built for arm64 from Debian's sources.
    arm64) echo g++-aarch64-linux-gnu qemu-user googletest libfaketime:arm64 ;;
    fuzz) echo clang-16 libclang-rt-16-dev ;;
    lint) echo clang-format-16 clang-tidy-16 ;;
    package) echo cmake g++ make dpkg-dev file ;;
    bench) echo cmake g++ make libbenchmark-dev mawk time tmux coreutils ;;
    *) echo "install-deps: unknown group '$1' (tests arm64 fuzz lint package bench)" >&2; return 1 ;;
  esac
}

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

if [ "${1:-}" = --list ]; then
  packages_of "${2:?group}" | tr ' ' '\n'
  exit 0
fi
[ $# -gt 0 ] || { echo "usage: tools/install-deps.sh GROUP... (tests arm64 fuzz lint package bench)" >&2; exit 2; }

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
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${wanted[@]}" </dev/null >/dev/null
for package in "${wanted[@]}"; do
  installed "$package" || { echo "install-deps: $package did not install" >&2; exit 1; }
done
