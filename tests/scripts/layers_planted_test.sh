#!/usr/bin/env bash
# The layering check fails on each kind of upward include planted in a small
# tree and names it, and passes the includes that point down.
set -u
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
check="$VEXA_SOURCE_DIR/scripts/check-layers.py"
passed=0 failed=0

# A tree whose every include points down.
plant() { mkdir -p "$tree/$(dirname "$1")"; printf '#include "%s"\n' "$2" >> "$tree/$1"; }
plant Engine/Math/Vector.h Engine/Math/Scalar.h
plant Engine/Core/World.h Engine/Math/Vector.h
plant Engine/Physics/Body.cpp Engine/Core/World.h
plant Engine/Physics/Body.cpp Engine/Physics/detail/Solver.h
plant Engine/Physics/detail/Solver.h Engine/Physics/detail/Convert.h
plant Helpers/Pool.h Engine/Core/World.h
plant Framework/Events.cpp Services/Hub.h
plant Services/Hub.cpp Modules/Cheats.h
plant Services/Hub.cpp Framework/Events.h
plant Game/Play.cpp Modules/Cheats.h
plant App/Main.cpp Game/Play.h
if "$check" "$tree" > "$tree/out" 2>&1; then
  passed=$((passed + 1))
else
  echo "FAIL: includes that point down are reported:"; cat "$tree/out"; failed=$((failed + 1))
fi

# Each line: the file, the upward include planted in it, the rule the report names.
while IFS='|' read -r file include rule; do
  mkdir -p "$tree/planted"
  cp -r "$tree/Engine" "$tree/Helpers" "$tree/Framework" "$tree/Services" "$tree/Game" "$tree/Modules" \
        "$tree/App" "$tree/planted/"
  mkdir -p "$tree/planted/$(dirname "$file")"
  printf '// planted\n#include "%s"\n' "$include" >> "$tree/planted/$file"
  if "$check" "$tree/planted" > "$tree/out" 2>&1; then
    echo "FAIL: $file including $include passes"; failed=$((failed + 1))
  elif sed -E 's/:[0-9]+: /: /' "$tree/out" | grep -qF "$file: $include  ($rule" && [ "$(grep -c ':[0-9]*: ' "$tree/out")" -eq 1 ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $file including $include: the report is not the one line expected:"; cat "$tree/out"
    failed=$((failed + 1))
  fi
  rm -rf "$tree/planted"
done <<'CASES'
Engine/Render/Mesh.cpp|Framework/Events.h|the engine knows nothing of Vexa
Engine/Core/Spawn.cpp|Game/Play.h|the engine knows nothing of Vexa
Engine/Core/Runner.h|Engine/Physics/Body.h|Engine/Core includes only itself
Engine/Math/Ray.h|Engine/Core/World.h|Engine/Math includes only itself
Helpers/Wait.cpp|Services/Hub.h|Helpers sit below
Framework/Events.cpp|Modules/Cheats.h|Framework never includes Game
Services/Ads.h|Game/Play.h|Services never include Game
Modules/Cheats.cpp|App/Main.h|Game and Modules never include App
Modules/Cheats.cpp|Game/Play.h|Modules never include Game
Engine/Physics/Body.h|Engine/Physics/detail/Solver.h|a public header never includes a detail/ header
Engine/Render/Mesh.cpp|Engine/Physics/detail/Solver.h|a detail/ folder is private to Engine/Physics
CASES
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
