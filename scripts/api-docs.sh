#!/usr/bin/env bash
# Builds the API reference with doxygen (docs/Doxyfile) into DIR (default
# build/docs; the pages start at DIR/html/index.html) and fails, listing them,
# when a public class of Engine/Core, Engine/Runtime, the Framework or the
# services hub is undocumented.
# --core-only reads just those headers (the test suite's quick check).
set -euo pipefail
cd "$(dirname "$0")/.."
core_only=0
if [ "${1:-}" = "--core-only" ]; then core_only=1; shift; fi
out=$(realpath -m "${1:-build/docs}")
mkdir -p "$out"
command -v doxygen >/dev/null || { echo "api-docs: doxygen is not installed (make deps)"; exit 2; }
{
  cat docs/Doxyfile
  if [ $core_only = 1 ]; then echo "INPUT = Engine/Core Engine/Runtime Framework Services/ServicesController.h"; echo "GENERATE_HTML = NO"; fi
} | VEXA_DOCS_DIR="$out" doxygen - >"$out/doxygen.out" 2>&1 || { cat "$out/doxygen.out"; exit 1; }
missing=$(grep -E "/(Engine/Core/[^:]*|Engine/Runtime/[^:]*|Framework/[^:]*|Services/ServicesController[^/:]*\.h):[0-9]+: warning: Compound .* is not documented" \
  "$out/warnings.log" | grep -v "::detail::" || true)
if [ -n "$missing" ]; then
  echo "api-docs: undocumented public classes of Engine/Core, Engine/Runtime, the Framework and the services hub:"
  echo "$missing"
  exit 1
fi
[ $core_only = 1 ] || echo "api-docs: $out/html/index.html"
