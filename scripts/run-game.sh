#!/usr/bin/env bash
# Runs the game from a build tree.
set -euo pipefail
build=${1:-build}; shift || true
exec "$build/vexa-game" --headless --accept-consent "$@"
