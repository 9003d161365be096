#!/usr/bin/env bash
# The bash completion: at an empty word it offers every option that --help lists, and later only
# those that go with the ones given; a directory after -C, a file after --html, nothing after --.
# Usage: check_completion.sh COMPLETION_FILE PROGRAM
set -euo pipefail
completion=$1
program=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "check_completion: $*" >&2
  failures=$((failures + 1))
}

# shellcheck source=/dev/null
source "$completion"
complete -p horalux >/dev/null || fail "the file registers no completion for horalux"

# offered WORD...: what completing the last word offers, sorted, on one line.
offered() {
  COMP_WORDS=(horalux "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _horalux
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  [ "$got" = "$want" ] || fail "after 'horalux $*': offered '$got', expected '$want'"
}

# Every option of --help's list, offered at the start.
help_options=$("$program" --help | grep -E '^ +-' | grep -oE '(^|[ ,;])--?[A-Za-z][-A-Za-z]*' | tr -d ' ,;' | sort -u |
  tr '\n' ' ' | sed 's/ $//')
[ -n "$help_options" ] || fail "--help lists no option"
expect "$help_options" ""

cd "$scratch"
mkdir board www
touch page.html
expect "--directory --dry-run" --d
expect "--directory --html -C" -n ""
expect "--directory -C" --setup ""
expect "--directory -C" -n --html=page.html ""
expect "--dry-run --html --setup -n" -C board ""
expect "board www" -C ""
expect "board www" -nC ""
expect "board www" --directory = ""
expect "page.html" --html p
expect "page.html" --html = p
expect "" --help ""
expect "" --version ""
expect "" -- ""

[ "$failures" -eq 0 ] || exit 1
echo "check_completion: the completion offers what --help lists, and what goes together"
