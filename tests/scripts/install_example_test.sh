#!/usr/bin/env bash
# The installed package is enough to build a game: install this build into a
# temporary prefix, build examples/tap-counter against it alone, tap three
# times headless, then once more with its own setting making a tap count two,
# and read the game's stored record back through the run's own output and the
# installed vexa-prefs; a bad value of its setting stops the start.
# vexa-test: timeout=600
set -u
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$VEXA_BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
[ -f "$prefix/lib/cmake/Vexa/VexaConfig.cmake" ] || fail "no VexaConfig.cmake in the prefix"
[ -f "$prefix/include/Framework/EventController.h" ] || fail "the Framework headers are not installed"
[ -z "$(find "$prefix/include" -path '*/detail/*' -print -quit)" ] || fail "private detail/ headers were installed"
# (A sanitizer build's instrumentation names its source files in full.)
if [ "${VEXA_SANITIZED:-}" != 1 ]; then
  leaked=$(grep -rlF "$VEXA_SOURCE_DIR" "$prefix" | head -n 3)
  [ -z "$leaked" ] || fail "installed files name the checkout or the build tree: $leaked"
fi
[ ! -e "$prefix/include/Game" ] || fail "the rope game's headers were installed"
! nm -C --defined-only "$prefix/lib/libvexa.a" 2>/dev/null | grep -q "GameController::" || fail "the rope game is inside libvexa.a"

# A sanitizer build's libraries need the sanitizer runtime in the game too.
flags=()
if [ "${VEXA_SANITIZED:-}" = 1 ]; then
  flags=(-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined")
fi
cmake -S "$VEXA_SOURCE_DIR/examples/tap-counter" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the example did not configure against the package"; }
cmake --build "$work/build" -j 4 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "the example did not build against the package"; }

game="$work/build/tap-counter"
data="$work/data"
# The example reads its command line as every Vexa program does.
help=$("$game" --help) || fail "tap-counter --help failed"
case "$help" in *"--taps N"*"Exit codes:"*) ;; *) fail "tap-counter --help lacks its flags or exit codes: $help" ;; esac
"$game" --version | grep -qE '^tap-counter [0-9.]+ \(commit ' || fail "tap-counter --version"
err=$("$game" --headless --taps x 2>&1); rc=$?
[ $rc -eq 2 ] && [ "$err" = 'tap-counter: --taps needs a whole number of at least 0, not "x"' ] ||
  fail "a bad --taps: '$err' (exit $rc)"
out=$("$game" --headless --accept-consent --taps 3 --data-dir "$data" 2>"$work/run1.err") ||
  { cat "$work/run1.err"; fail "the first run failed"; }
[ "$(echo "$out" | tail -n 1)" = "taps: 3" ] || fail "first run: expected 'taps: 3', got '$out'"
# The game's own setting, from a variable: each tap adds two.
out=$(VEXA_TAPCOUNTER__STEP=2 "$game" --headless --taps 1 --data-dir "$data" 2>"$work/run2.err") ||
  { cat "$work/run2.err"; fail "the second run failed"; }
[ "$(echo "$out" | tail -n 1)" = "taps: 5" ] || fail "second run did not keep the count: '$out'"
stored=$("$prefix/bin/vexa-prefs" get-object --store device TapCounter --data-dir "$data") ||
  fail "the installed vexa-prefs could not read the game's record"
[ "$stored" = '{"version":1,"taps":5}' ] || fail "the stored record is not the count with its version: $stored"
err=$(VEXA_TAPCOUNTER__STEP=none "$game" --headless --taps 1 --data-dir "$data" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "a bad value of the game's setting did not stop the start (exit $rc)"
case "$err" in *"VEXA_TAPCOUNTER__STEP must be a whole number from 1 to 2147483647, got \"none\""*) ;;
  *) fail "unexpected error for a bad setting: $err" ;; esac

echo "1 passed, 0 failed"
