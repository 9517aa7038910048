#!/usr/bin/env bash
# The first-game guide works as written: its file blocks equal the example's
# files (a drifted block is reported), and the script the guide makes, run in
# an empty folder with a fresh home, installs this build, writes the files,
# builds them against the installed package alone and runs every command the
# guide shows, the window run included, ending with the stored record read
# back from the game's own data folder.
# vexa-test: timeout=600
set -u
fail() { echo "FAIL: $*"; exit 1; }
check="$VEXA_SOURCE_DIR/scripts/guide-snippets.py"
guide="$VEXA_SOURCE_DIR/docs/first-game.md"
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-guide.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 "$check" --check "$guide" || fail "docs/first-game.md differs from the example's files"

sed '0,/find_package(Vexa 0.1 REQUIRED)/s//find_package(Vexa 0.2 REQUIRED)/' "$guide" >"$work/drifted.md"
out=$(python3 "$check" --check "$work/drifted.md" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "a drifted block was not reported (exit $rc)"
case "$out" in *"differs from examples/tap-counter/CMakeLists.txt"*) ;; *) fail "unexpected report: $out" ;; esac

python3 "$check" --script "$guide" >"$work/follow.sh" || fail "the guide does not make a script"
mkdir -p "$work/home" "$work/empty"
# A sanitizer build's libraries need the sanitizer runtime in the game too.
# The window run's GL driver is unloaded before exit, so the leak checker
# cannot tell its leaks by library (tests/lsan.supp); the headless runs of
# the example are leak-checked in install_example_test.sh.
sanitize=()
if [ "${VEXA_SANITIZED:-}" = 1 ]; then
  sanitize=(CXXFLAGS="-fsanitize=address,undefined" LDFLAGS="-fsanitize=address,undefined"
            ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0")
fi
(cd "$work/empty" && env -u VEXA_DATA_DIR -u XDG_DATA_HOME HOME="$work/home" "${sanitize[@]}" \
  VEXA_CHECKOUT="$VEXA_SOURCE_DIR" VEXA_MAKE_ARGS="BUILD=$VEXA_BUILD_DIR JOBS=4" \
  "$VEXA_SOURCE_DIR/tests/with-display.sh" bash "$work/follow.sh") >"$work/out.log" 2>"$work/err.log" ||
  { tail -n 40 "$work/err.log"; fail "following the guide failed"; }
grep -qx "taps: 3" "$work/out.log" || { cat "$work/out.log"; fail "the headless run did not print 'taps: 3'"; }
grep -qx "taps: 5" "$work/out.log" || { cat "$work/out.log"; fail "the run with the game's setting did not print 'taps: 5'"; }
grep -qxF '{"version":1,"taps":5}' "$work/out.log" ||
  { cat "$work/out.log"; fail "vexa-prefs did not read the record from the game's data folder"; }
[ -f "$work/empty/tap-counter/build/assets/settings.json" ] || fail "the assets were not copied beside the game"
echo "3 passed, 0 failed"
