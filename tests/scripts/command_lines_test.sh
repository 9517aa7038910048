#!/usr/bin/env bash
# Every Vexa executable reads its command line the same way: --help lists
# its flags, --version and the exit codes and exits 0; --version prints the
# project version and the commit; an unknown option or a flag without its
# value is one line naming the program and exit code 2; and a flag's value
# may follow an '=' (one real run of each program).
set -u
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
passed=0 failed=0
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
bin="$VEXA_BUILD_DIR"
cp "$VEXA_SOURCE_DIR/assets/ServicesConfig.json" "$work/services.json"

# program | a flag --help must list | a run with --flag=value that must exit 0
while IFS='|' read -r program listed run; do
  exe="$bin/$program"
  ok=1
  help=$("$exe" --help 2>&1); rc=$?
  [ $rc -eq 0 ] || { fail "$program --help exits $rc"; ok=0; }
  for part in "Exit codes:" "--version" "--data-dir" "$listed"; do
    case "$help" in *"$part"*) ;; *) fail "$program --help does not list '$part'"; ok=0 ;; esac
  done
  version=$("$exe" --version 2>&1); rc=$?
  [[ $rc -eq 0 && "$version" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+\ \(commit\ ([0-9a-f]{12}|unknown)\)$ ]] ||
    { fail "$program --version: '$version' (exit $rc)"; ok=0; }
  err=$("$exe" --bogus 2>&1 >/dev/null); rc=$?
  [ $rc -eq 2 ] && [ "$err" = "$program: unknown option \"--bogus\"" ] ||
    { fail "$program --bogus: '$err' (exit $rc)"; ok=0; }
  err=$("$exe" --data-dir 2>&1 >/dev/null); rc=$?
  [ $rc -eq 2 ] && [ "$err" = "$program: --data-dir needs a value" ] ||
    { fail "$program --data-dir without a value: '$err' (exit $rc)"; ok=0; }
  out=$(cd "$work" && eval "\"$exe\" $run" 2>&1); rc=$?
  [ $rc -eq 0 ] || { fail "$program $run exits $rc: $out"; ok=0; }
  [ $ok -eq 1 ] && passed=$((passed + 1))
done <<CASES
vexa-game|--watch|--headless --accept-consent --frames=3 --data-dir=data
vexa-prefs|--store|raw --data-dir=data
vexa-abtest|--config|default-ratio FullAdsDelay --config=services.json
vexa-sheet-import|--export-csv|$VEXA_SOURCE_DIR/assets/ServicesConfig.json --export-csv=out.csv
CASES
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
