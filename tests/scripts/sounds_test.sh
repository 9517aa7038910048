#!/usr/bin/env bash
# The sounds in assets/sounds/ are exactly what scripts/make-sounds.py makes:
# nothing in the folder came from anywhere else, and an edit to the script
# comes with its sounds made again.
set -u
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$VEXA_SOURCE_DIR/scripts/make-sounds.py" --out "$out" || { echo "FAIL: the sound script did not run"; exit 1; }
if ! diff -r "$out" "$VEXA_SOURCE_DIR/assets/sounds" >/dev/null; then
  diff -rq "$out" "$VEXA_SOURCE_DIR/assets/sounds"
  echo "FAIL: assets/sounds differs from what scripts/make-sounds.py makes; run it"
  exit 1
fi
echo "1 passed, 0 failed"
