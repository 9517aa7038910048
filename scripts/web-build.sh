#!/usr/bin/env bash
# The web build: the libraries from Debian's sources (scripts/web-deps.sh,
# cached), then the game page into build-web/ (index.html, vexa.js,
# vexa.wasm, vexa.data) and, with --tests, the unit-test programs for node;
# the CMake tree is build-emscripten/.
#   web-build.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} # Debian's acorn for emscripten's optimiser
jobs=${JOBS:-$(nproc)}
deps=$(scripts/web-deps.sh | tail -1)
if [ ! -f build-emscripten/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-emscripten -DCMAKE_BUILD_TYPE=Release -DVEXA_WEB_DEPS="$deps" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
else
  cmake -S . -B build-emscripten -DVEXA_WEB_DEPS="$deps" >/dev/null
fi
targets=(vexa-web)
[ "${1:-}" = "--tests" ] && targets+=(vexa_node_tests)
cmake --build build-emscripten -j "$jobs" --target "${targets[@]}"
echo "web-build: the page is in build-web/ (serve it with: make serve-web)"
