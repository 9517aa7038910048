#!/usr/bin/env bash
# Every public class of Engine/Core, Engine/Runtime, the Framework and the
# services hub is documented, and every public member of the areas the
# check lists for members (those four):
# the API reference's check over those headers passes.
# vexa-test: timeout=300
set -u
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$VEXA_SOURCE_DIR/scripts/api-docs.sh" --core-only "$out" || { echo "FAIL: see the list above"; exit 1; }
echo "1 passed, 0 failed"
