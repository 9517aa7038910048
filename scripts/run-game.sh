#!/usr/bin/env bash
# Runs the game from a build tree: headless, the autoplay solver over every
# level unless other game flags are given.
set -euo pipefail
build=${1:-build}; shift || true
if [ "$#" -eq 0 ]; then set -- --autoplay solve --levels 0-44; fi
exec "$build/vexa-game" --headless --accept-consent "$@"
