#!/usr/bin/env bash
# The dependency installer checks every listed package itself: the project's
# list is complete on this machine, and a list with one more package that is
# not installed reports exactly that one as missing.
set -u
script="$VEXA_SOURCE_DIR/scripts/install-deps.sh"
list="$VEXA_SOURCE_DIR/scripts/packages.txt"
fail() { echo "FAIL: $*"; exit 1; }

"$script" --check "$list" >/dev/null || fail "the project's own list reports missing packages"

extended=$(mktemp)
{ cat "$list"; echo "vexa-no-such-package # not in any registry"; } > "$extended"
out=$("$script" --check "$extended"); rc=$?
rm -f "$extended"
[ $rc -eq 1 ] || fail "a missing package was not reported (exit $rc)"
[ "$out" = "install-deps: missing packages: vexa-no-such-package" ] || fail "unexpected report: $out"

echo "2 passed, 0 failed"
