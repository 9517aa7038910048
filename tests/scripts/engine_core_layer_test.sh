#!/usr/bin/env bash
# The lowest engine layer stays the lowest: files in Engine/Core include only
# Engine/Core and the value types of Engine/Math, never a facility above them
# (physics, input, HTTP, the GUI; the runner that joins them is Engine/Runtime).
set -u
cd "$VEXA_SOURCE_DIR" || exit 1
upward=$(grep -Hn '#include "' Engine/Core/*.h Engine/Core/*.cpp | grep -v -E '#include "Engine/(Core|Math)/')
if [ -n "$upward" ]; then
  echo "FAIL: Engine/Core includes a layer above it:"
  echo "$upward"
  exit 1
fi
math=$(grep -Hn '#include "' Engine/Math/* | grep -v '#include "Engine/Math/')
if [ -n "$math" ]; then
  echo "FAIL: Engine/Math, which Engine/Core uses, includes another folder:"
  echo "$math"
  exit 1
fi
echo "1 passed, 0 failed"
