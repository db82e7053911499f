#!/usr/bin/env python3
"""gux.cost_sections on 1 000 000 sections in memory and one vehicle, on one thread and on
every core, against the costing of gux-calc sections without its file reading and writing
(BM_SectionCostingCore of gux_bench, the same sections and vehicle), the best of five
runs on each side. The target: within
1.3 times that time. Usage: python_sections_bench.py GUX_BENCH (with the module on
PYTHONPATH); prints a table, exit 0 whatever the times."""
import json
import os
import subprocess
import sys
import time

import numpy as np
import pandas as pd

import gux

SECTIONS = 1_000_000
TARGET = 1.3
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
    best = float("inf")
    for _ in range(REPEATS):
        start = time.perf_counter()
        costs = gux.cost_sections(frame, vehicles, jobs=jobs)
        best = min(best, time.perf_counter() - start)
    assert len(costs) == SECTIONS and (costs["error"] == "").all()
    return best


def main():
    core = core_times(sys.argv[1])
    frame, vehicles = sections(), [truck()]
    load = os.getloadavg()[0]
    print(f"1 000 000 sections x 1 vehicle; {os.cpu_count()} cores, load {load:.1f}")
    print(f"{'jobs':>10} {'core (s)':>9} {'module (s)':>10} {'ratio':>6}")
    for jobs, name in ((1, "1"), (0, "all")):
        seconds = module_time(frame, vehicles, jobs)
        ratio = seconds / core[jobs]
        verdict = "within" if ratio <= TARGET else "over"
        print(f"{name:>10} {core[jobs]:9.3f} {seconds:10.3f} {ratio:6.2f}  {verdict} {TARGET}x")


if __name__ == "__main__":
    main()
