#!/usr/bin/env bash
# The Windows build's program (HORALUX_TEST_PROGRAM, a .exe) started by wine, for the scripts
# that take a program to run (bench/bulletin_sha256.sh). libfaketime's clock is frozen for the
# program's calendar only: wine's own timeouts need the monotonic clock to run.
set -euo pipefail
export DONT_FAKE_MONOTONIC=1
exec wine "${HORALUX_TEST_PROGRAM:?the .exe to run}" "$@"
