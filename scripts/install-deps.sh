#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt (or the list given
# as the first argument) that are not installed yet. Checks each one with dpkg,
# so a package present on the machine by hand never hides a missing entry.
#   install-deps.sh [--check] [LIST]   --check only reports: exit 1 when any is missing
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
list=${1:-"$(dirname "$0")/packages.txt"}
missing=()
while read -r pkg; do
  pkg=${pkg%%#*}; pkg=${pkg//[[:space:]]/}
  [ -z "$pkg" ] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < "$list"
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: missing packages: ${missing[*]}"
[ $check -eq 1 ] && exit 1
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
