"""What the network job refuses, from the case table that gux-calc's tests read too
(tests/network/sections_refusals.json): gux.cost_sections and gux.dask.cost_network (a
Dask baseline among them) raise the case's words."""
import json

import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster

import gux
import gux.dask
from conftest import SOURCE_DIR, vehicle

CASES = json.loads((SOURCE_DIR / "tests" / "network" / "sections_refusals.json").read_text())["cases"]


def frame(table):
    """A table of the case file as a frame: a null cell is a NaN."""
    rows = [[np.nan if cell is None else cell for cell in row] for row in table["rows"]]
    return pd.DataFrame(rows, columns=table["columns"])


def keywords(case):
    """The case's options as Python takes them."""
    return {name.replace("-", "_"): value for name, value in case.get("options", {}).items()}


@pytest.fixture(scope="module")
def truck(tmp_path_factory):
    path = tmp_path_factory.mktemp("refusals") / "TRUCK.GUX"
    vehicle(8).save(path)
    return gux.DataSet.load(str(path))


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=1, threads_per_worker=2, processes=False,
                      dashboard_address=None, silence_logs=50) as cluster, Client(cluster) as c:
        yield c


@pytest.mark.parametrize("case", CASES, ids=[c["name"] for c in CASES])
def test_cost_sections_refuses_as_the_table_says(case, truck):
    baseline = frame(case["baseline"]) if "baseline" in case else None
    with pytest.raises(ValueError) as refused:
        gux.cost_sections(frame(case["sections"]), [truck], baseline=baseline, **keywords(case))
    assert str(refused.value) == case["python"]


@pytest.mark.parametrize("case", CASES, ids=[c["name"] for c in CASES])
def test_cost_network_refuses_as_the_table_says_with_a_dask_baseline(case, truck, client):
    sections = dd.from_pandas(frame(case["sections"]), npartitions=2)
    baseline = None
    if "baseline" in case:
        baseline = dd.from_pandas(frame(case["baseline"]), npartitions=2)
    with pytest.raises(ValueError) as refused:
        costs = gux.dask.cost_network(sections, [truck], baseline=baseline, **keywords(case))
        client.compute(costs).result()
    assert str(refused.value) == case["python"]
