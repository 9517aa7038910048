#!/usr/bin/env python3
"""Times from process start to the end of the first frame, side by side.

    sudo scripts/startup-times.py [--runs N] [--cpu C] BINARY... -- ARGS...

Runs each vexa-game BINARY with ARGS (e.g. --headless --frames 1
--accept-consent --data-dir DIR), the binaries taking turns run after run on
core C, under `perf record` with a return probe on the player loop's frame
(Engine::PlayerLoop::Step), and prints per binary the median milliseconds
from the exec to the end of the first frame and to the process's exit, and
the same for `BINARY --version` (the program exiting at flag parsing).
Needs root (kernel probes) and perf.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

EVENTS = "/sys/kernel/tracing/uprobe_events"
GROUP = "vexa_startup"
FRAME_SYMBOL = "_ZN6Engine10PlayerLoop4StepEd"


def frame_address(binary):
    out = subprocess.run(["nm", binary], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] == "T" and parts[2] == FRAME_SYMBOL:
            return int(parts[0], 16)
    sys.exit(f"{binary}: no symbol {FRAME_SYMBOL}")


def write_event(line):
    events = os.open(EVENTS, os.O_WRONLY | os.O_APPEND)  # one probe per write, no seeking
    try:
        os.write(events, (line + "\n").encode())
    finally:
        os.close(events)


def register(binaries):
    for i, binary in enumerate(binaries):
        write_event(f"r:{GROUP}/frame{i} {binary}:{frame_address(binary):#x}")


def unregister(count):
    for i in range(count):
        write_event(f"-:{GROUP}/frame{i}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--cpu", type=int, default=2)
    parser.add_argument("binaries", nargs="+")
    argv = sys.argv[1:]
    split = argv.index("--") if "--" in argv else len(argv)
    ns = parser.parse_args(argv[:split])
    args = argv[split + 1:]
    binaries = [os.path.realpath(b) for b in ns.binaries]
    quoted = " ".join(f"'{a}'" for a in args)
    turn = "; ".join(f"{b} {quoted} >/dev/null 2>&1; {b} --version >/dev/null 2>&1" for b in binaries)
    script = f"for i in $(seq {ns.runs}); do {turn}; done"
    register(binaries)
    try:
        with tempfile.TemporaryDirectory() as work:
            data = os.path.join(work, "perf.data")
            events = f"sched:sched_process_exec,sched:sched_process_exit,{GROUP}:*"
            subprocess.run(["perf", "record", "-q", "-e", events, "-o", data, "--", "taskset", "-c", str(ns.cpu),
                            "sh", "-c", script], check=True, stdout=subprocess.DEVNULL)
            lines = subprocess.run(["perf", "script", "-i", data, "-F", "pid,time,event,trace"], capture_output=True,
                                   text=True, check=True).stdout.splitlines()
    finally:
        unregister(len(binaries))

    started, first_frame, exited, program = {}, {}, {}, {}
    for line in lines:
        m = re.match(r"\s*(\d+)\s+([\d.]+):\s+(\S+):\s*(.*)", line)
        if not m:
            continue
        pid, time, event, trace = int(m[1]), float(m[2]), m[3], m[4]
        if event == "sched:sched_process_exec":
            started[pid] = time
            f = re.search(r"filename=(\S+)", trace)
            program[pid] = f[1] if f else ""
        elif event.startswith(GROUP) and pid in started and pid not in first_frame:
            first_frame[pid] = time
        elif event == "sched:sched_process_exit" and pid in started:
            exited[pid] = time  # each thread's end; the process's is the last

    def median_ms(values):
        return statistics.median(values) * 1000 if values else float("nan")

    print(f"{ns.runs} runs each, interleaved, on core {ns.cpu}; medians in ms")
    print(f"{'binary':60} {'first frame':>12} {'exit':>8} {'--version':>10}")
    for b in binaries:
        pids = [p for p, name in program.items() if os.path.realpath(name) == b]
        runs = [p for p in pids if p in first_frame]
        flags = [p for p in pids if p not in first_frame and p in exited]
        print(f"{b:60} {median_ms([first_frame[p] - started[p] for p in runs]):12.1f} "
              f"{median_ms([exited[p] - started[p] for p in runs if p in exited]):8.1f} "
              f"{median_ms([exited[p] - started[p] for p in flags]):10.1f}")


if __name__ == "__main__":
    main()
