#!/usr/bin/env bash
# The Windows program needs only msvcrt.dll and Windows' own DLLs (it is linked -static): the zip
# runs on a Windows machine with nothing else installed.
#   tests/windows/check_imports.sh PROGRAM.exe
set -euo pipefail
program=${1:?the .exe}
imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
# Windows' own: the system's DLLs a Windows 10 installation always has.
allowed='^(msvcrt|kernel32|user32|shell32|advapi32|ws2_32|ntdll|ole32|bcrypt|kernelbase)\.dll$'
unexpected=$(grep -Ev "$allowed" <<<"$imports" || true)
if [ -n "$unexpected" ]; then
  echo "check_imports: $program needs DLLs Windows does not bring:" >&2
  sed 's/^/  /' <<<"$unexpected" >&2
  exit 1
fi
echo "check_imports: $program imports only $(tr '\n' ' ' <<<"$imports")"
