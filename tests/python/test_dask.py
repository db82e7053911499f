"""gux.dask.cost_network on a distributed cluster of two worker processes on this machine:
the network split into eight partitions costs as it does in one process."""
import os
import time

import dask.dataframe as dd
import pandas as pd
import psutil
import pytest
from distributed import Client, LocalCluster

import gux
import gux.dask
from conftest import run_calc
from network import save_vehicles, sections_csv

WAIT = 120  # seconds: a bound for a loaded machine, never reached when all is well


@pytest.fixture
def network(tmp_path, monkeypatch):
    (tmp_path / "roads.csv").write_bytes(sections_csv(2000, seed=11).encode())
    (tmp_path / "base.csv").write_bytes(
        sections_csv(2000, seed=11, traffic=False, baseline=True).encode())
    monkeypatch.chdir(tmp_path)
    return read_frame("roads.csv"), read_frame("base.csv"), save_vehicles(tmp_path)


def read_frame(name):
    return pd.read_csv(name, dtype={"id": str}, keep_default_na=False)


def calc_summary(vehicles):
    """The totals `gux-calc sections --summary` writes for the same network."""
    status, _, err = run_calc("sections", "roads.csv", *vehicles, "--baseline", "base.csv",
                              "--discount-rate", "0.08", "--years", "20", "--summary",
                              "summary.csv", cwd=".")
    assert status in (0, 1), err
    return pd.read_csv("summary.csv", index_col="vehicle", keep_default_na=False)


def children():
    return psutil.Process().children(recursive=True)


def is_resource_tracker(process):
    try:
        return "multiprocessing.resource_tracker" in " ".join(process.cmdline())
    except psutil.NoSuchProcess:
        return True


def test_a_cluster_of_two_processes_costs_eight_partitions_as_one_process_does(network):
    frame, baseline, vehicles = network
    appraisal = dict(baseline=baseline, discount_rate=0.08, years=20)
    expected = gux.cost_sections(frame, vehicles, vehicle_km=True, **appraisal)
    before = {p.pid for p in children()}
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None, worker_dashboard_address=None,
                      silence_logs=50, death_timeout=WAIT) as cluster, \
            Client(cluster, timeout=WAIT) as client:
        assert all(a.startswith("tcp://127.0.0.1:") for a in client.scheduler_info()["workers"])
        workers = set(client.run(os.getpid).values())
        assert len(workers) == 2 and not workers & {os.getpid()}
        assert cluster.scheduler_address.startswith("tcp://127.0.0.1:")
        sections = dd.from_pandas(frame, npartitions=8)
        assert sections.npartitions == 8
        costs = gux.dask.cost_network(sections, vehicles, vehicle_km=True, **appraisal)
        assert list(costs.columns) == list(expected.columns)
        assert dict(costs.dtypes) == dict(expected.dtypes)
        got = client.compute(costs).result(timeout=WAIT)
        totals = client.compute(gux.dask.network_totals(costs)).result(timeout=WAIT)
    pd.testing.assert_frame_equal(got, expected, check_exact=True)

    summary = calc_summary(vehicles)
    assert list(totals.index) == vehicles + ["all"] == list(summary.index)
    assert list(totals.columns) == list(summary.columns)
    # Summed exactly, so the same numbers bit for bit whatever the partitions.
    for column in summary.columns:
        assert list(totals[column]) == list(summary[column]), column
    pd.testing.assert_frame_equal(totals, gux.network_totals(expected), check_exact=True)
    assert summary.loc["all", "sections_failed"] > 0 and summary.loc["all", "pv_saving"] != 0

    # Only the interpreter's own helper of multiprocessing, which ends with it, may stay.
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        left = [p for p in children() if p.pid not in before and not is_resource_tracker(p)]
        if not left and not any(psutil.pid_exists(pid) for pid in workers):
            break
        time.sleep(0.1)
    assert not left, [p.cmdline() for p in left]
    assert not any(psutil.pid_exists(pid) for pid in workers), "a worker outlived the cluster"
