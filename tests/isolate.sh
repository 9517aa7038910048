#!/usr/bin/env bash
# Runs one test program with a fresh data folder and a fixed time zone that is
# not UTC and keeps daylight saving, so no test touches the user's data or
# passes only because local time equals UTC.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/vexa-test.XXXXXX")
export VEXA_DATA_DIR="$dir/data" HOME="$dir/home" XDG_DATA_HOME="$dir/xdg"
export TZ='CET-1CEST,M3.5.0,M10.5.0/3'
mkdir -p "$VEXA_DATA_DIR" "$HOME"
"$@"
rc=$?
rm -rf "$dir"
exit $rc
