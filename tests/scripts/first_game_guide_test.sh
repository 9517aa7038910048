#!/usr/bin/env bash
# The first-game guide shows the example's code as it is: its snippets equal
# the marked regions of examples/tap-counter, and a guide whose snippet has
# drifted from its file is reported.
set -u
fail() { echo "FAIL: $*"; exit 1; }
check="$VEXA_SOURCE_DIR/scripts/guide-snippets.py"
guide="$VEXA_SOURCE_DIR/docs/first-game.md"

python3 "$check" --check "$guide" || fail "docs/first-game.md differs from the example's files"

drifted=$(mktemp --suffix=.md)
trap 'rm -f "$drifted"' EXIT
sed '0,/find_package(Vexa 0.1 REQUIRED)/s//find_package(Vexa 0.2 REQUIRED)/' "$guide" > "$drifted"
out=$(python3 "$check" --check "$drifted" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "a drifted snippet was not reported (exit $rc)"
case "$out" in *"differs from examples/tap-counter/CMakeLists.txt [cmake]"*) ;; *) fail "unexpected report: $out" ;; esac

echo "2 passed, 0 failed"
