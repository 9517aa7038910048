#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build folder, each from its committed
# seeds (tests/fuzz/corpus/<name>/) plus the inputs earlier runs found
# (<build>/corpus/<name>/), at most PARALLEL at a time, then prints one line
# per target: executions, executions per second and the verdict. A crashing
# input is left in <build>/crashes/; keep it as tests/fuzz/regressions/<name>/
# once the fault is mended, so `make test` replays it.
#   run-fuzzers.sh BUILD SECONDS PARALLEL [NAME...]
#   FUZZ_RUNS=N stops each target after N executions instead of SECONDS;
#   FUZZ_FLAGS adds libFuzzer flags (e.g. "-fork=1 -ignore_crashes=1").
set -uo pipefail
build=$1 seconds=$2 parallel=$3
shift 3
root=$(cd "$(dirname "$0")/.." && pwd)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$build"/fuzz/*; do [ -x "$f" ] && names+=("$(basename "$f")"); done
fi
mkdir -p "$build/logs" "$build/crashes"
limit=(-max_total_time="$seconds")
[ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")

run_one() {
  local name=$1
  mkdir -p "$build/corpus/$name"
  # shellcheck disable=SC2086
  "$build/fuzz/$name" "${limit[@]}" ${FUZZ_FLAGS:-} -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
    "$build/corpus/$name" "$root/tests/fuzz/corpus/$name" >"$build/logs/$name.log" 2>&1
  echo $? >"$build/logs/$name.rc"
}

for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  echo "fuzzing $name"
  run_one "$name" &
done
wait

status=0
printf '%-18s %14s %10s  %s\n' target execs execs/s result
for name in "${names[@]}"; do
  log=$build/logs/$name.log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  if [ "$(cat "$build/logs/$name.rc")" = 0 ]; then
    result=clean
  else
    result="FAILED, see $log"
    status=1
  fi
  printf '%-18s %14s %10s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "$result"
done
exit $status
