#!/usr/bin/env bash
# The amd64 packages built once more, from a copy of the sources in another
# folder and at another time, give the same bytes as those in build/packages.
#   rebuild_compare.sh SOURCE PACKAGE...
# The times come from SOURCE_DATE_EPOCH, else from the last commit, as in
# scripts/build-packages.
set -euo pipefail
source=$1
shift
[ -n "${SOURCE_DATE_EPOCH:-}" ] || SOURCE_DATE_EPOCH="$(git -C "$source" log -1 --format=%ct)"
export SOURCE_DATE_EPOCH TZ=UTC
umask 022

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/second-copy"
mkdir -p "$copy"
(cd "$source" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$copy"
started=$SECONDS
(cd "$copy" && cmake --workflow --preset package-amd64 >"$scratch/build.log" 2>&1) ||
  { cat "$scratch/build.log" >&2; exit 1; }
echo "second build in $copy: $((SECONDS - started)) s"

status=0
for package in "$@"; do
  again="$copy/build/packages/$(basename "$package")"
  if cmp "$package" "$again"; then
    echo "same bytes: $(basename "$package") ($(sha256sum <"$package" | cut -c1-16)...)"
  else
    echo "not reproducible: $(basename "$package"); the first differing bytes:" >&2
    cmp -l "$package" "$again" | head -20 >&2 || true
    status=1
  fi
done
exit $status
