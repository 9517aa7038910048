#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt (or the list given
# as the first argument) that are not installed yet. Checks each one with dpkg,
# so a package present on the machine by hand never hides a missing entry.
#   install-deps.sh [--check] [LIST]   --check only reports: exit 1 when any is missing
set -euo pipefail
# The web build fetches Debian's sources of its libraries (scripts/web-deps.sh):
# a deb-src entry for the same suites as the system's own entries.
add_deb_src() {
  local entry=/etc/apt/sources.list.d/vexa-deb-src.sources
  [ -f "$entry" ] && return 1
  [ "$(id -u)" -eq 0 ] || { echo "install-deps: run as root to add the deb-src entry $entry" >&2; return 1; }
  . /etc/os-release
  cat >"$entry" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
}
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
list=${1:-"$(dirname "$0")/packages.txt"}
missing=()
while read -r pkg; do
  pkg=${pkg%%#*}; pkg=${pkg//[[:space:]]/}
  [ -z "$pkg" ] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < "$list"
added_src=0
[ $check -eq 0 ] && add_deb_src && added_src=1
if [ ${#missing[@]} -eq 0 ]; then
  [ $added_src -eq 1 ] && apt-get update -q
  exit 0
fi
echo "install-deps: missing packages: ${missing[*]}"
[ $check -eq 1 ] && exit 1
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
