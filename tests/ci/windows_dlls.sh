#!/usr/bin/env bash
# quoval.exe needs only DLLs that every Windows has: the MinGW runtime
# (libstdc++, libgcc, winpthread) is linked into it.
#   windows_dlls.sh PROGRAM
set -euo pipefail
program=$1
system_dlls=" KERNEL32.dll msvcrt.dll "
dlls="$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p')"
[ -n "$dlls" ] || { echo "$program names no DLL; is it a Windows program?" >&2; exit 1; }
status=0
for dll in $dlls; do
  [[ "$system_dlls" == *" $dll "* ]] || { echo "$program needs $dll" >&2; status=1; }
done
echo "$(basename "$program") needs the DLLs: ${dlls//$'\n'/ }"
exit $status
