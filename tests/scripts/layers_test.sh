#!/usr/bin/env bash
# Every include in the source folders points down the layers (the checker
# lists any that does not).
set -u
"$VEXA_SOURCE_DIR/scripts/check-layers.py" "$VEXA_SOURCE_DIR" || { echo "FAIL: the includes above run up a layer"; exit 1; }
echo "1 passed, 0 failed"
