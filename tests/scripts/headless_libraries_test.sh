#!/usr/bin/env bash
# A headless run of the game loads none of the window, sound or network
# libraries (SDL, its mixer, the display and sound servers' clients, libcurl):
# they are opened when a window, a heard sound or a request first needs them.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT
LD_DEBUG=files "$VEXA_BUILD_DIR/vexa-game" --headless --frames 1 --accept-consent --data-dir "$work/data" \
  >/dev/null 2>"$work/loader.txt"
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: the headless run exited $rc"; exit 1; }
loaded=$(grep -o 'file=[^ ]*' "$work/loader.txt" | sort -u)
[ -n "$loaded" ] || { echo "FAIL: the loader listed no library"; exit 1; }
unwanted=$(echo "$loaded" | grep -E 'libSDL2|libcurl|libpulse|libasound|libX11|libwayland|libgnutls|libssh' || true)
if [ -n "$unwanted" ]; then
  echo "FAIL: the headless run loaded:"
  echo "$unwanted"
  exit 1
fi
echo "1 passed, 0 failed"
