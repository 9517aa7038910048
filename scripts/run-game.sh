#!/usr/bin/env bash
# Runs the game from a build tree: in a window when a display is there,
# otherwise headless with the autoplay solver.
set -euo pipefail
build=${1:-build}; shift || true
exec "$build/vexa-game" "$@"
