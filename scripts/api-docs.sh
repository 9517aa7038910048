#!/usr/bin/env bash
# Builds the API reference with doxygen (docs/Doxyfile) into DIR (default
# build/docs; the pages start at DIR/html/index.html) and fails, listing them,
# when something public that must be documented is not: every class of the
# areas in class_areas, and also every member (functions, fields, enums and
# their values, type aliases, friends, free functions in the headers) of the
# areas in member_areas. Names in a `detail` namespace are the
# implementation's and are not checked.
# --core-only reads just the listed areas (the test suite's quick check).
set -euo pipefail
cd "$(dirname "$0")/.."

# Folders or single headers, from the checkout's root. hub_api: the types a
# game meets through the services hub's members.
hub_api=(Services/ServicesConfig.h Services/ServiceData.h Services/Data/IDataService.h Services/Data/IJsonService.h
  Services/Ads/AdDecisionLog.h Services/Ads/IAdsService.h Services/Ads/AdsEventArgs.h
  Services/Analytics/AnalyticEvent.h Services/Analytics/AnalyticParams.h Services/Analytics/IAnalyticEvent.h
  Services/Analytics/EventCountModule.h Services/Time/RetentionModule.h Services/Time/ITimeService.h
  Services/Time/ITimeServer.h Services/Location/IUserLocation.h Services/Score/ILeaderBoardService.h
  Services/Score/IScoreService.h Services/Login/ILoginService.h Services/ABTest/ABTestConfig.h
  Services/ABTest/IAnalyticABTestService.h Services/Sdk/ISetUpSdkService.h)
class_areas=(Engine/Core Engine/Runtime Framework Services/ServicesController.h "${hub_api[@]}")
member_areas=(Engine/Core Engine/Runtime Framework Services/ServicesController.h "${hub_api[@]}")

core_only=0
if [ "${1:-}" = "--core-only" ]; then core_only=1; shift; fi
out=$(realpath -m "${1:-build/docs}")
mkdir -p "$out"
command -v doxygen >/dev/null || { echo "api-docs: doxygen is not installed (make deps)"; exit 2; }
{
  cat docs/Doxyfile
  if [ $core_only = 1 ]; then
    echo "INPUT = $(printf '%s\n' "${class_areas[@]}" "${member_areas[@]}" | sort -u | tr '\n' ' ')"
    echo "GENERATE_HTML = NO"
  fi
  echo "GENERATE_XML = YES" # for the enum values, which doxygen does not warn about
} | VEXA_DOCS_DIR="$out" doxygen - >"$out/doxygen.out" 2>&1 || { cat "$out/doxygen.out"; exit 1; }

# The warnings matching `what` about files in the given areas.
warnings_in() {
  local what=$1 paths="" area
  shift
  for area in "$@"; do paths+="${paths:+|}${area//./\\.}(/[^:]*)?"; done
  grep -E "^$PWD/($paths):[0-9]+: warning: $what" "$out/warnings.log" |
    grep -vE "(::|namespace [A-Za-z:]*)detail(::| |$)" || true
}

failed=0
missing=$(warnings_in "Compound .* is not documented" "${class_areas[@]}")
if [ -n "$missing" ]; then
  echo "api-docs: undocumented public classes of ${class_areas[*]}:"
  echo "$missing"
  failed=1
fi
missing=$(warnings_in "Member .* is not documented" "${member_areas[@]}")
if [ -n "$missing" ]; then
  echo "api-docs: undocumented public members of ${member_areas[*]} ($(echo "$missing" | sort -u | wc -l)):"
  echo "$missing" | sort -u
  failed=1
fi
missing=$(python3 scripts/undocumented-enum-values.py "$out/xml" . "${member_areas[@]}")
if [ -n "$missing" ]; then
  echo "api-docs: undocumented enum values of ${member_areas[*]}:"
  echo "$missing"
  failed=1
fi
[ $failed = 0 ] || exit 1
[ $core_only = 1 ] || echo "api-docs: $out/html/index.html"
