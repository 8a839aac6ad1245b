#!/usr/bin/env bash
# quoval.exe under wine without a console behaves as the Linux program without
# a terminal: standard input from /dev/null, no controlling terminal; the same
# banner and menu once, the same message on standard error, the same exit
# status, byte for byte.
#   no_console.sh LINUX_PROGRAM WINDOWS_PROGRAM WORK_FOLDER
set -euo pipefail
linux=$1 windows=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

run() {
  local name=$1 status=0
  shift
  timeout 20 setsid "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err" || status=$?
  echo "$status" >"$work/$name.status"
}
run linux "$linux"
run wine wine "$windows"

same=yes
for part in out err status; do
  if ! cmp "$work/linux.$part" "$work/wine.$part"; then
    same=no
    echo "-- Linux, $part:"; cat -A "$work/linux.$part"
    echo "-- wine, $part:"; cat -A "$work/wine.$part"
  fi
done
[ "$same" = yes ] || exit 1
echo "same output, message and exit status $(cat "$work/wine.status")"
