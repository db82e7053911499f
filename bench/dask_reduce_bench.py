#!/usr/bin/env python3
"""gux.dask.cost_network's lines reduced on the workers against the frame collected on the
client, on a local cluster: the network's totals (network_totals) and csv files (one a
partition against one file of the collected frame), the best of three each. Usage:
dask_reduce_bench.py [WORKERS [SECTIONS [PARTITIONS]]] (4, 1 000 000, 16), with the module on
PYTHONPATH; prints the times, exit 0 whatever they are."""
import os
import shutil
import sys
import tempfile
import time

import numpy as np
import dask.dataframe as dd
from distributed import Client, LocalCluster

import gux
import gux.dask

import python_sections_bench as sections_bench

REPEATS = 3


def timed(name, run):
    best = float("inf")
    for _ in range(REPEATS):
        start = time.perf_counter()
        result = run()
        best = min(best, time.perf_counter() - start)
    print(f"{name:44} {best:7.3f} s   load {os.getloadavg()[0]:.1f}", flush=True)
    return result


def main():
    given = [int(a) for a in sys.argv[1:]]
    workers, count, partitions = given + [4, 1_000_000, 16][len(given):]
    sections_bench.SECTIONS = count
    frame = sections_bench.sections()
    k = np.arange(count)
    frame["length"] = (1 + k % 5).astype(np.float32)
    frame["aadt.TRUCK"] = (100 + k % 900).astype(np.float32)
    print(f"{count} sections x 1 vehicle in {partitions} partitions, {workers} worker processes "
          f"of one thread; {os.cpu_count()} cores")
    with tempfile.TemporaryDirectory() as folder, \
            LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                         dashboard_address=None) as cluster, Client(cluster):
        sections = dd.from_pandas(frame, npartitions=partitions).persist()
        costs = gux.dask.cost_network(sections, [sections_bench.truck()], vehicle_km=True)
        reduced = timed("totals reduced on the workers",
                        lambda: gux.dask.network_totals(costs).compute())
        collected = timed("frame collected, totals on the client",
                          lambda: gux.network_totals(costs.compute()))
        assert reduced.equals(collected)
        out = os.path.join(folder, "costs")

        def written(write):
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            write()

        timed("csv written by the workers, one a partition",
              lambda: written(lambda: costs.to_csv(os.path.join(out, "part-*.csv"), index=False)))
        timed("frame collected, csv written by the client",
              lambda: written(lambda: costs.compute().to_csv(os.path.join(out, "all.csv"),
                                                             index=False)))


if __name__ == "__main__":
    main()
