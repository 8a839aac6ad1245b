#!/usr/bin/env bash
# Every line of a text file ends in CR LF, the last one included, as Windows'
# editors expect.
#   crlf_lines.sh FILE
set -euo pipefail
file=$1
[ -s "$file" ] || { echo "$file is empty or missing" >&2; exit 1; }
if grep -qv $'\r$' "$file" || [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n')" != "0d0a" ]; then
  echo "$file has lines that do not end in CR LF:" >&2
  grep -nv $'\r$' "$file" | head -5 >&2 || true
  exit 1
fi
echo "$file: $(grep -c '' "$file") lines, each ending in CR LF"
