#!/usr/bin/env bash
# scripts/bench-tables.py writes a table from benchmark JSON between its
# markers: medians, not means; units chosen per figure; every ratio computed
# from the rounded figures shown; counters, times per item and spreads; the
# text around the markers kept. A spec naming a benchmark the output lacks, or
# a file without the markers, is an error that leaves the file alone. The
# repository's own spec matches its README files and benchmark programs.
set -u
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
script="$VEXA_SOURCE_DIR/scripts/bench-tables.py"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mkdir -p "$tree/json"
cat > "$tree/spec.toml" <<'EOF'
[programs.demo_bench]

[[tables]]
id = "demo"
file = "doc.md"
program = "demo_bench"
columns = ["Benchmark", "What", "Figure"]

[[tables.rows]]
bench = "BM_Event/100"
what = "the framework"
figure = "{time}, {allocs} allocations"
against = "BM_Plain/100"

[[tables.rows]]
bench = "BM_Plain/100"
what = "the limit"

[[tables.rows]]
bench = "BM_Store"
what = "rounded before the ratio"
against = ["BM_Raw", "BM_Plain/100"]

[[tables.rows]]
bench = ["BM_Reload/100", "BM_Reload/10000"]
what = "per object"
figure = "{per_item}"
ratio_of = "per_item"
spread = true
spread_text = "from `/100` to `/10000`"

[[tables.rows]]
label = "frames"
cells = ["11 s", { bench = "BM_Frame", figure = "p50 {p50_ms} ms" }]
EOF
# Each benchmark: its median, and a mean that must not be shown.
python3 - "$tree/json/demo_bench.json" <<'EOF'
import json, sys
def aggregates(name, median, unit="ns", **counters):
    return [{"name": f"{name}_{kind}", "run_name": name, "run_type": "aggregate", "aggregate_name": kind,
             "real_time": value, "cpu_time": value, "time_unit": unit, **counters}
            for kind, value in (("mean", median * 3), ("median", median))]
benchmarks = (aggregates("BM_Event/100", 630.2, allocs=0.0) + aggregates("BM_Plain/100", 519.4) +
              aggregates("BM_Store", 1.2349, unit="us") + aggregates("BM_Raw", 1005.1) +
              aggregates("BM_Reload/100", 50.0, unit="us", items_per_second=1e9 / 225.4) +
              aggregates("BM_Reload/10000", 2.4, unit="ms", items_per_second=1e9 / 235.2) +
              aggregates("BM_Frame", 11.0, unit="ms", p50_ms=10.94))
json.dump({"context": {"date": "2027-01-04T06:00:00+00:00", "load_avg": [3.25, 2, 1], "vexa_cores": "5",
                       "vexa_build_type": "Release"}, "benchmarks": benchmarks}, open(sys.argv[1], "w"))
EOF
printf 'intro\n<!-- bench-table: demo -->\nold table\n<!-- /bench-table: demo -->\nafter\n' > "$tree/doc.md"
cat > "$tree/expected.md" <<'EOF'
intro
<!-- bench-table: demo -->
| Benchmark | What | Figure |
|---|---|---|
| `BM_Event/100` | the framework | 630 ns, 0 allocations (1.21× `BM_Plain/100`) |
| `BM_Plain/100` | the limit | 519 ns |
| `BM_Store` | rounded before the ratio | 1.23 µs (1.22× `BM_Raw`, 2.37× `BM_Plain/100`) |
| `BM_Reload/100`, `/10000` | per object | 225 ns, 235 ns (1.04× from `/100` to `/10000`) |
| frames | 11 s | p50 10.9 ms |

Medians written by `make bench-readme` from `bench/tables.toml` (Release build; 2027-01-04; load average 3.2 at the start), measured with:

- `taskset -c 5 build/bench/demo_bench '--benchmark_filter=^(BM_Event/100|BM_Plain/100|BM_Store|BM_Raw|BM_Reload/100|BM_Reload/10000|BM_Frame)$' --benchmark_repetitions=10 --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true --benchmark_out_format=json`
<!-- /bench-table: demo -->
after
EOF
write() { python3 "$script" --root "$tree" --spec spec.toml --json json write > "$tree/out" 2>&1; }

write || fail "the table was not written: $(cat "$tree/out")"
diff "$tree/expected.md" "$tree/doc.md" || fail "the written table differs from the expected one"
write && cmp -s "$tree/expected.md" "$tree/doc.md" || fail "writing twice changes the file"

# Errors name what is wrong and leave the file as it was.
cp "$tree/doc.md" "$tree/before.md"
while IFS='|' read -r change message; do
  cp "$tree/spec.toml" "$tree/spec.good"
  eval "$change"
  if write; then
    fail "written despite: $message"
  elif ! grep -qF "$message" "$tree/out"; then
    fail "the error does not say \"$message\": $(cat "$tree/out")"
  fi
  cmp -s "$tree/before.md" "$tree/doc.md" || fail "the file changed after the error \"$message\""
  mv "$tree/spec.good" "$tree/spec.toml"
done <<'EOF'
sed -i 's/"BM_Raw",/"BM_Gone",/' "$tree/spec.toml"|demo_bench BM_Gone: not in the benchmark output
sed -i 's/^against = \["BM_Raw"/againts = ["BM_Raw"/' "$tree/spec.toml"|unknown key againts
sed -i 's/{allocs}/{allocz}/' "$tree/spec.toml"|demo_bench BM_Event/100: no counter allocz
sed -i 's/^id = "demo"/id = "other"/' "$tree/spec.toml"|needs one <!-- bench-table: other -->
sed -i 's/^cells = \["11 s", /cells = [/' "$tree/spec.toml"|a row of 2 cells under 3 columns
EOF

# The repository's spec: its keys, its markers and the names of its benchmarks.
python3 "$script" --root "$VEXA_SOURCE_DIR" --build "${VEXA_BUILD_DIR:-build}" check > "$tree/out" 2>&1 ||
  fail "bench/tables.toml does not match the README files or the benchmarks: $(cat "$tree/out")"

[ "$failed" -eq 0 ] && echo "bench tables: all passed"
exit "$failed"
