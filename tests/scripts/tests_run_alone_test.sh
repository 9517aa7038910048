#!/usr/bin/env bash
# A test program run by hand, outside ctest, behaves as under ctest: started
# in UTC with no data folder given, the time-zone tests still pass, two copies
# of a program that writes its data folder run side by side without touching
# each other's files, and each removes its own folder when done.
set -u
fail() { echo "FAIL: $*"; exit 1; }
bin="$VEXA_BUILD_DIR/tests"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vexa-alone.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_alone() { env -u VEXA_DATA_DIR -u XDG_DATA_HOME TZ=UTC0 TMPDIR="$scratch" "$@"; }

for t in engine_datetime_test engine_wall_clock_test services_daily_mission_test; do
  run_alone "$bin/$t" >"$scratch/$t.log" 2>&1 || { tail -n 30 "$scratch/$t.log"; fail "$t failed when run alone in UTC"; }
done

run_alone "$bin/engine_prefs_test" >"$scratch/a.log" 2>&1 & a=$!
run_alone "$bin/engine_prefs_test" >"$scratch/b.log" 2>&1 & b=$!
wait $a || { tail -n 30 "$scratch/a.log"; fail "the first of two parallel runs failed"; }
wait $b || { tail -n 30 "$scratch/b.log"; fail "the second of two parallel runs failed"; }

left=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'vexa-test.*')
[ -z "$left" ] || fail "a test program left its folder behind: $left"
echo "3 passed, 0 failed"
