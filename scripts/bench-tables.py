#!/usr/bin/env python3
"""Runs the benchmarks behind the README tables and writes the tables.

The tables are described once, in bench/tables.toml: for each table the file
and marker it goes to and its columns, for each row the benchmark(s), the
descriptive text and how its figure reads (a time, a time per item, counters,
a ratio against another benchmark of the same program). Every figure comes
from Google Benchmark's JSON output (medians of the repetitions), and every
ratio is computed from the rounded figures the table shows, so a reader can
check it from the row.

    bench-tables.py [--build DIR] [--cores LIST] [--json DIR] [--programs A,B] [check|run|write|all]

check: the spec is read (unknown keys are errors), each table's markers are
       found in its file, and each benchmark named is listed by its program
       (when the program is built).

run:   each program the tables use is run once, pinned (taskset -c CORES),
       only the benchmarks the tables name, repetitions in random interleaved
       order; its JSON goes to JSON_DIR/<program>.json.
write: the tables are written from JSON_DIR between the markers
       <!-- bench-table: ID --> and <!-- /bench-table: ID --> of their files,
       each with the command that produced its figures above it.
all:   run, then write (the default).
"""
import argparse
import datetime
import json
import math
import re
import shlex
import subprocess
import sys
import tomllib
from pathlib import Path

TIME_UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SHOWN_UNITS = [("ns", 1.0, "ns"), ("µs", 1e3, "µs"), ("ms", 1e6, "ms"), ("s", 1e9, "s")]


class TableError(Exception):
    pass


def shown_number(value):
    """Three significant digits (whole numbers from 100 on), as the tables show them."""
    if value == 0:
        return "0"
    magnitude = abs(value)
    if magnitude >= 100:
        return f"{value:.0f}"
    if magnitude >= 10:
        return f"{value:.1f}"
    if magnitude >= 1:
        return f"{value:.2f}"
    digits = 2 - math.floor(math.log10(magnitude))
    return f"{value:.{digits}f}"


def shown_time(ns, unit=None):
    """(text, the shown value back in ns): the unit is the largest that keeps the value >= 1."""
    if unit is None:
        unit = "ns"
        for name, scale, _ in SHOWN_UNITS:
            if ns >= scale:
                unit = name
    scale = dict((n, s) for n, s, _ in SHOWN_UNITS)[unit]
    text = shown_number(ns / scale)
    return f"{text} {unit}", float(text) * scale


def shown_ratio(a, b):
    if b == 0:
        raise TableError("a ratio against a zero figure")
    return f"{a / b:.2f}×"


# --- results -----------------------------------------------------------------

def load_results(json_dir, program):
    """{run name: entry} of the medians (or the single runs) of a program's JSON."""
    path = Path(json_dir) / f"{program}.json"
    if not path.exists():
        raise TableError(f"{path}: no benchmark output (run first)")
    data = json.loads(path.read_text())
    runs, medians = {}, {}
    for entry in data.get("benchmarks", []):
        if entry.get("error_occurred"):
            raise TableError(f"{program} {entry.get('run_name', entry['name'])}: {entry.get('error_message', 'failed')}")
        name = entry.get("run_name", entry["name"])
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median":
                medians[name] = entry
        else:
            runs.setdefault(name, entry)
    return {**runs, **medians}, data.get("context", {})


class Figures:
    """The measured values of one benchmark, shown as the tables show them."""

    def __init__(self, program, name, entry, time_kind):
        self.program, self.name, self.entry = program, name, entry
        scale = TIME_UNITS[entry.get("time_unit", "ns")]
        self.time_ns = entry["cpu_time" if time_kind == "cpu" else "real_time"] * scale

    def value(self, field, unit=None):
        """(text, shown value) of `time`, `per_item` or a counter."""
        if field == "time":
            return shown_time(self.time_ns, unit)
        if field == "per_item":
            rate = self.entry.get("items_per_second")
            if not rate:
                raise TableError(f"{self.program} {self.name}: no items_per_second for a time per item")
            return shown_time(1e9 / rate, unit)
        if field not in self.entry:
            raise TableError(f"{self.program} {self.name}: no counter {field}")
        text = shown_number(self.entry[field])
        return text, float(text)


class Fields(dict):
    def __init__(self, figures, unit):
        super().__init__()
        self.figures, self.unit = figures, unit

    def __missing__(self, key):
        if key == "name":
            return self.figures.name
        if key == "arg":  # the name after its family: "1000" of BM_Loop/1000
            return self.figures.name.partition("/")[2]
        return self.figures.value(key, self.unit)[0]


# --- tables ------------------------------------------------------------------

TABLE_KEYS = {"id", "file", "columns", "program", "label_program", "rows"}
PROGRAM_KEYS = {"display", "repetitions", "min_time"}
FIGURE_KEYS = {"program", "bench", "figure", "time", "unit", "against", "against_text", "ratio_of", "spread",
               "spread_text", "joiner", "note"}
ROW_KEYS = FIGURE_KEYS | {"label", "what", "cells"}


def check_keys(where, given, allowed):
    unknown = sorted(set(given) - allowed)
    if unknown:
        raise TableError(f"{where}: unknown key {', '.join(unknown)}")


class Spec:
    def __init__(self, path):
        self.path = Path(path)
        data = tomllib.loads(self.path.read_text())
        check_keys(self.path, data, {"programs", "tables"})
        self.programs = data.get("programs", {})
        self.tables = data.get("tables", [])
        for name, options in self.programs.items():
            check_keys(f"{self.path}: program {name}", options, PROGRAM_KEYS)
        for table in self.tables:
            for key in ("id", "file", "columns"):
                if key not in table:
                    raise TableError(f"{self.path}: a table without {key}")
            check_keys(f"{self.path}: table {table['id']}", table, TABLE_KEYS)
            for row in table.get("rows", []):
                where = f"{self.path}: table {table['id']}, row {row.get('label') or row.get('bench')}"
                check_keys(where, row, ROW_KEYS)
                if "bench" not in row and "cells" not in row:
                    raise TableError(f"{where}: neither bench nor cells")
                for cell in row.get("cells", []):
                    if isinstance(cell, dict):
                        check_keys(where, cell, FIGURE_KEYS)
                        if "bench" not in cell:
                            raise TableError(f"{where}: a cell without bench")

    def figure_specs(self, table):
        """Every figure spec of a table, each with its program filled in."""
        for row in table.get("rows", []):
            cells = row["cells"] if "cells" in row else [row]
            for cell in cells:
                if isinstance(cell, dict):
                    yield {"program": row.get("program", table.get("program")), **cell}

    def program_of(self, figure):
        if not figure.get("program"):
            raise TableError(f"{self.path}: no program for {figure.get('bench')}")
        return figure["program"]

    def benchmarks(self):
        """{program: [benchmark names]} of everything the tables show, in order."""
        wanted = {}
        for table in self.tables:
            for figure in self.figure_specs(table):
                names = wanted.setdefault(self.program_of(figure), [])
                for name in as_list(figure["bench"]) + as_list(figure.get("against", [])):
                    if name not in names:
                        names.append(name)
        return wanted


def as_list(value):
    return value if isinstance(value, list) else [value]


def bench_filter(names):
    return "^(" + "|".join(re.escape(n).replace("\\/", "/").replace("\\:", ":") for n in names) + ")$"


def command(spec, program, names, cores, build):
    """The command line that measures `names` of `program` (without its output file)."""
    options = spec.programs.get(program, {})
    # Under a display only the program is pinned, not the X server it draws to.
    args = (["tests/with-display.sh"] if options.get("display") else []) + ["taskset", "-c", cores]
    args += [f"{build}/bench/{program}", f"--benchmark_filter={bench_filter(names)}",
             f"--benchmark_repetitions={options.get('repetitions', 10)}",
             f"--benchmark_min_time={options.get('min_time', 0.1)}",
             "--benchmark_enable_random_interleaving=true"]
    return args


def figure_text(spec, figure, results):
    program = spec.program_of(figure)
    found = results(program)

    def figures_of(name):
        if name not in found:
            raise TableError(f"{program} {name}: not in the benchmark output")
        return Figures(program, name, found[name], figure.get("time", "real"))

    template = figure.get("figure", "{time}")
    unit = figure.get("unit")
    ratio_of = figure.get("ratio_of", "time")
    names = as_list(figure["bench"])
    parts = [template.format_map(Fields(figures_of(n), unit)) for n in names]
    text = figure.get("joiner", ", ").join(parts)
    if "against" in figure:
        if len(names) != 1:
            raise TableError(f"{program} {names}: `against` needs a single benchmark")
        mine = figures_of(names[0]).value(ratio_of, unit)[1]
        others = as_list(figure["against"])
        texts = as_list(figure.get("against_text", [f"`{name}`" for name in others]))
        if len(texts) != len(others):
            raise TableError(f"{program} {names[0]}: one against_text for each of `against`")
        ratios = [f"{shown_ratio(mine, figures_of(name).value(ratio_of, unit)[1])} {versus}"
                  for name, versus in zip(others, texts)]
        text += f" ({', '.join(ratios)})"
    if figure.get("spread"):
        first = figures_of(names[0]).value(ratio_of, unit)[1]
        last = figures_of(names[-1]).value(ratio_of, unit)[1]
        text += f" ({shown_ratio(last, first)} {figure.get('spread_text', 'from the first to the last')})"
    if "note" in figure:
        text += figure["note"]
    return text


def default_label(figure, with_program):
    names = as_list(figure["bench"])
    first = f"`{figure['program']} {names[0]}`" if with_program else f"`{names[0]}`"
    rest = []
    for name in names[1:]:
        family = names[0].split("/")[0]
        rest.append(f"`{name[len(family):]}`" if name.startswith(family + "/") else f"`{name}`")
    return ", ".join([first] + rest)


def table_rows(spec, table, results):
    with_program = table.get("label_program", False)
    lines = ["| " + " | ".join(table["columns"]) + " |", "|" + "---|" * len(table["columns"])]
    for row in table.get("rows", []):
        row = {"program": row.get("program", table.get("program")), **row}
        if "cells" in row:
            cells = [row["label"]] + [
                cell if isinstance(cell, str) else figure_text(spec, {"program": row["program"], **cell}, results)
                for cell in row["cells"]]
        else:
            label = row.get("label") or default_label(row, with_program)
            cells = [label] + ([row["what"]] if "what" in row else []) + [figure_text(spec, row, results)]
        if len(cells) != len(table["columns"]):
            raise TableError(f"table {table['id']}: a row of {len(cells)} cells under {len(table['columns'])} columns")
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def provenance(spec, table, contexts, build):
    """The lines below a table: the commands that measured it and the run's conditions."""
    programs = []
    for figure in spec.figure_specs(table):
        if figure["program"] not in programs:
            programs.append(figure["program"])
    wanted = spec.benchmarks()
    commands, dates, loads = [], set(), []
    for program in programs:
        context = contexts(program)
        args = command(spec, program, wanted[program], context.get("vexa_cores", "N"), build)
        commands.append("- `" + " ".join(shlex.quote(a) for a in args) + " --benchmark_out_format=json`")
        if "date" in context:
            dates.add(context["date"][:10])
        if context.get("load_avg"):
            loads.append(context["load_avg"][0])
    build_type = contexts(programs[0]).get("vexa_build_type")
    conditions = [f"{build_type} build" if build_type else "", ", ".join(sorted(dates))]
    if loads:
        low, high = f"{min(loads):.1f}", f"{max(loads):.1f}"
        conditions.append(f"load average {low}" + (f"-{high}" if high != low else "") + " at the start")
    when = "; ".join(c for c in conditions if c)
    return [f"Medians written by `make bench-readme` from `bench/tables.toml` ({when}), measured with:", ""] + commands


def replace_between_markers(text, table_id, body, path):
    start, end = f"<!-- bench-table: {table_id} -->", f"<!-- /bench-table: {table_id} -->"
    if text.count(start) != 1 or text.count(end) != 1 or text.index(start) > text.index(end):
        raise TableError(f"{path}: needs one {start} followed by one {end}")
    before, rest = text.split(start)
    _, after = rest.split(end)
    return f"{before}{start}\n{body}\n{end}{after}"


def write_tables(spec, root, json_dir, build):
    cache = {}

    def loaded(program):
        if program not in cache:
            cache[program] = load_results(json_dir, program)
        return cache[program]

    files = {}
    for table in spec.tables:
        path = Path(root) / table["file"]
        text = files.get(path) or path.read_text()
        body = "\n".join(table_rows(spec, table, lambda p: loaded(p)[0]) + [""] +
                          provenance(spec, table, lambda p: loaded(p)[1], build))
        files[path] = replace_between_markers(text, table["id"], body, path)
    for path, text in files.items():
        path.write_text(text)
        print(f"bench-tables: wrote {path}")


def check(spec, root, build):
    for table in spec.tables:
        path = Path(root) / table["file"]
        replace_between_markers(path.read_text(), table["id"], "", path)
    for program, names in spec.benchmarks().items():
        if program not in spec.programs:
            raise TableError(f"{spec.path}: no [programs.{program}] section")
        binary = Path(root) / build / "bench" / program
        if not binary.exists():
            print(f"bench-tables: {binary} not built, its names not checked")
            continue
        listed = subprocess.run([str(binary), "--benchmark_list_tests=true"], capture_output=True, text=True,
                                check=True).stdout.split()
        missing = [n for n in names if n not in listed]
        if missing:
            raise TableError(f"{program} has no benchmark {', '.join(missing)}")
    print(f"bench-tables: {spec.path} matches its files and programs")


def build_type(build):
    cache = Path(build) / "CMakeCache.txt"
    if cache.exists():
        match = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", cache.read_text(), re.M)
        if match:
            return match.group(1)
    return ""


def run_programs(spec, root, json_dir, build, cores, only):
    Path(json_dir).mkdir(parents=True, exist_ok=True)
    wanted = spec.benchmarks()
    unknown = sorted(set(only) - set(wanted))
    if unknown:
        raise TableError(f"no table uses {', '.join(unknown)}")
    for program, names in wanted.items():
        if only and program not in only:
            continue
        out = Path(json_dir) / f"{program}.json"
        args = command(spec, program, names, cores, build) + [
            f"--benchmark_out={out}", "--benchmark_out_format=json"]
        print("bench-tables: " + " ".join(shlex.quote(a) for a in args), flush=True)
        started = datetime.datetime.now()
        subprocess.run(args, cwd=root, check=True, stdout=subprocess.DEVNULL)
        try:
            data = json.loads(out.read_text())
        except (OSError, json.JSONDecodeError):
            raise TableError(f"{program}: no benchmark output (does it have the benchmarks {', '.join(names)}?)")
        data["context"]["vexa_cores"] = cores
        data["context"]["vexa_build_type"] = build_type(Path(root) / build)
        out.write_text(json.dumps(data, indent=1))
        print(f"bench-tables: {program} took {(datetime.datetime.now() - started).total_seconds():.0f} s", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", nargs="?", choices=["check", "run", "write", "all"], default="all")
    parser.add_argument("--root", default=str(Path(__file__).resolve().parent.parent),
                        help="the repository (default: this script's)")
    parser.add_argument("--spec", default="bench/tables.toml", help="the table spec, relative to the root")
    parser.add_argument("--build", default="build", help="the build folder, relative to the root")
    parser.add_argument("--json", default=None, help="where the JSON goes (default BUILD/bench-json)")
    parser.add_argument("--cores", default="2", help="taskset's core list for every program")
    parser.add_argument("--programs", default="", help="run: only these programs (comma-separated); "
                        "the others' JSON is kept from their last run")
    args = parser.parse_args()
    json_dir = Path(args.root) / (args.json or f"{args.build}/bench-json")
    try:
        spec = Spec(Path(args.root) / args.spec)
        if args.step == "check":
            check(spec, args.root, args.build)
        if args.step in ("run", "all"):
            run_programs(spec, args.root, json_dir, args.build, args.cores,
                         [p for p in args.programs.split(",") if p])
        if args.step in ("write", "all"):
            write_tables(spec, args.root, json_dir, args.build)
    except (TableError, tomllib.TOMLDecodeError, KeyError) as error:
        print(f"bench-tables: {error}", file=sys.stderr)
        return 1
    except subprocess.CalledProcessError as error:
        print(f"bench-tables: {' '.join(error.cmd[:4])}... exited with {error.returncode}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
