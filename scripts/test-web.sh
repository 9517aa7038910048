#!/usr/bin/env bash
# make test-web: the web build with its node test programs, each run under
# node (isolated as the desktop's are), then the browser test of the page in
# headless Chromium, whose solver verdict is checked against the desktop
# build's (build/vexa-game, built first when missing). Ends with one
# "N passed, N failed" line over both.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh --tests || exit 1
passed=0 failed=0
for test in build-emscripten/tests/*_test.js; do
  name=$(basename "$test" .js)
  if VEXA_SOURCE_DIR=$PWD VEXA_SETTINGS=$PWD/assets/settings.json tests/isolate.sh node --no-experimental-fetch --stack-size=4096 "$test" >"build-emscripten/tests/$name.log" 2>&1; then
    echo "ok   node $name"; passed=$((passed + 1))
  else
    echo "FAIL node $name (build-emscripten/tests/$name.log)"; tail -20 "build-emscripten/tests/$name.log"
    failed=$((failed + 1))
  fi
done
desktop=${BUILD:-build}/vexa-game
[ -x "$desktop" ] || make build >/dev/null || exit 1
solver=$(VEXA_DATA_DIR=$(mktemp -d) "$desktop" --autoplay solve --levels 0-0 --accept-consent --jobs 1 2>/dev/null | grep '^level 0: ')
out=build-emscripten/browser
if node tests/web/browser-test.mjs build-web "$out" "$solver"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
