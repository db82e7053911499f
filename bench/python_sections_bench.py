#!/usr/bin/env python3
"""gux.cost_sections on 1 000 000 sections in memory and one vehicle, on one thread and on
every core, against the costing of gux-calc sections without its file reading and writing
(BM_SectionCostingCore of gux_bench: the same sections and vehicle, costed by the same
blocks on the same pipeline, its results stored in a block made once), the best of five
runs on each side. Targets: on every core within 1.2 times the core's time, frame made;
on one thread at most 110 ns of CPU a section (all the process's threads, frame handling
included). Usage: python_sections_bench.py GUX_BENCH (with the module on PYTHONPATH);
prints a table, exit 0 whatever the times."""
import json
import os
import subprocess
import sys
import time

import numpy as np
import pandas as pd

import gux

SECTIONS = 1_000_000
TARGET = 1.2  # the module's time against the core's
CPU_TARGET = 110  # ns of CPU a section on one thread
REPEATS = 5  # the best of these is taken on both sides, the machine being shared


def truck():
    data = gux.DataSet.defaults(8)
    inputs = {3: 1, 4: 4, 7: 50, 10: 500, 52: 60000, 53: 1500, 55: 10, 57: 2e5, 63: 40000,
              64: 0.8, 65: 3.5, 66: 150, 67: 6, 69: 9, 70: 0.4, 71: 12, 72: 0.015}
    for i, value in inputs.items():
        data[i] = value
    data.name = "TRUCK.GUX"
    return data


def sections():
    k = np.arange(SECTIONS, dtype=np.int64)
    return pd.DataFrame({
        "id": [f"S{i}" for i in range(SECTIONS)],
        "V3": np.where(k % 7 == 0, 0, 1).astype(np.float32),
        "V4": ((20 + 10 * (k % 13) + k % 10).astype(np.float32) / np.float32(10)),
        "V5": (k % 9).astype(np.float32),
        "V6": ((k // 9) % 9).astype(np.float32),
        "V8": ((k * 37) % 600).astype(np.float32),
        "V10": ((k * 11) % 3000).astype(np.float32),
    })


def core_times(bench):
    """The costing core's wall time in seconds, by jobs (1, and 0 for every core)."""
    run = subprocess.run([bench, "--benchmark_filter=BM_SectionCostingCore",
                          "--benchmark_format=json", f"--benchmark_repetitions={REPEATS}"],
                         check=True, capture_output=True, text=True)
    times = {}
    for entry in json.loads(run.stdout)["benchmarks"]:
        if entry.get("run_type") == "iteration":
            jobs = int(entry["run_name"].split("/")[1])
            seconds = entry["real_time"] / 1000  # milliseconds
            times[jobs] = min(times.get(jobs, seconds), seconds)
    return times


def module_time(frame, vehicles, jobs):
    """The best wall time and the best CPU time (every thread's) of a call, in seconds."""
    wall = cpu = float("inf")
    costs = None
    for _ in range(REPEATS):
        start, start_cpu = time.perf_counter(), time.process_time()
        costed = gux.cost_sections(frame, vehicles, jobs=jobs)
        wall = min(wall, time.perf_counter() - start)
        cpu = min(cpu, time.process_time() - start_cpu)
        # The last call's frame was held while this one was made, and is given back only
        # now: freeing it is the caller's work, not the call's.
        costs = costed
    assert len(costs) == SECTIONS and (costs["error"] == "").all()
    return wall, cpu


def main():
    core = core_times(sys.argv[1])
    frame, vehicles = sections(), [truck()]
    load = os.getloadavg()[0]
    print(f"1 000 000 sections x 1 vehicle; {os.cpu_count()} cores, load {load:.1f}")
    print(f"{'jobs':>5} {'core (s)':>9} {'module (s)':>10} {'ratio':>6} {'module CPU':>11}")
    for jobs, name in ((1, "1"), (0, "all")):
        seconds, cpu = module_time(frame, vehicles, jobs)
        ratio = seconds / core[jobs]
        line = f"{name:>5} {core[jobs]:9.3f} {seconds:10.3f} {ratio:6.2f} {cpu:10.3f}s"
        if jobs == 1:
            per_section = cpu / SECTIONS * 1e9
            verdict = "within" if per_section <= CPU_TARGET else "over"
            line += f"  {per_section:.0f} ns a section, {verdict} {CPU_TARGET} ns"
        else:
            verdict = "within" if ratio <= TARGET else "over"
            line += f"  {verdict} {TARGET} x"
        print(line)


if __name__ == "__main__":
    main()
