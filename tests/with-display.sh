#!/usr/bin/env bash
# Runs a window test on its own virtual X display (Xvfb with Mesa's software
# renderer), so it needs no real screen and draws the same on every machine.
# -a picks a free display; a random starting number keeps parallel tests
# from racing for the same one.
set -u
export LIBGL_ALWAYS_SOFTWARE=1 VEXA_REQUIRE_DISPLAY=1
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
echo "with-display.sh: no xvfb-run and no display; run scripts/install-deps.sh" >&2
exit 1
