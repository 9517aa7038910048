#!/usr/bin/env bash
# Runs the game from a build tree: in a window when there is a display (the
# player answers the consent panel and plays with mouse or touch), otherwise
# the headless solver over every level, with one line saying so. Arguments
# after the build folder go to vexa-game as they are.
set -euo pipefail
build=${1:-build}; shift || true
if [ "$#" -gt 0 ]; then exec "$build/vexa-game" "$@"; fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then exec "$build/vexa-game"; fi
echo "run-game: no display; playing every level with the headless solver instead"
exec "$build/vexa-game" --headless --accept-consent --autoplay solve --levels 0-44
