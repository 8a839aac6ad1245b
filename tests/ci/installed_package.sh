#!/usr/bin/env bash
# A package installed into a scratch root, and what a user then finds there.
#   installed_package.sh install ROOT PACKAGE   a fresh root with the .deb
#                                               (dpkg) or .rpm (rpm) installed
#   installed_package.sh on-path ROOT           quoval is found on the PATH
#   installed_package.sh manual-page ROOT       man quoval shows its page
#                                               without a warning
set -euo pipefail
action=$1 root=$2

case "$action" in
  install)
    package=$3
    rm -rf "$root" && mkdir -p "$root"
    case "$package" in
      *.deb)
        mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
        touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
        dpkg --root="$root" --install "$package"
        dpkg --root="$root" --listfiles quoval ;;
      *.rpm)
        rpm --root "$root" --initdb
        rpm --root "$root" --nodeps --ignorearch -i "$package"
        rpm --root "$root" -ql quoval ;;
      *) echo "neither .deb nor .rpm: $package" >&2; exit 2 ;;
    esac ;;
  on-path)
    found="$(PATH="$root/usr/bin:$PATH" command -v quoval)"
    [ "$found" = "$root/usr/bin/quoval" ] || { echo "quoval on the PATH is ${found:-missing}" >&2; exit 1; }
    echo "quoval on the PATH: $found" ;;
  manual-page)
    page="$(MANPATH="$root/usr/share/man" MANWIDTH=80 man --warnings -P cat quoval 2>"$root.man.err")"
    grep -q '^QUOVAL(1)' <<<"$page" || { echo "man quoval shows no page" >&2; exit 1; }
    if [ -s "$root.man.err" ]; then
      echo "man quoval warns:" >&2
      cat "$root.man.err" >&2
      exit 1
    fi
    echo "man quoval: $(grep -c '' <<<"$page") lines" ;;
  *) echo "unknown action: $action" >&2; exit 2 ;;
esac
