"""The costing of a road network on Dask: gux.cost_sections partition by partition, on any
Dask scheduler (threads, processes, or a distributed cluster of many machines).

    import dask.dataframe as dd
    import gux.dask
    sections = dd.read_csv("network/part-*.csv", dtype={"id": str})
    costs = gux.dask.cost_network(sections, ["car.GUX", "truck.GUX"])
    totals = gux.dask.network_totals(costs).compute()
"""
import numpy as np
import pandas as pd

from .labels import result_headers
from .sections import ID, cost_frame, default_results, vehicle_list

_TEXT_COLUMNS = (ID, "vehicle", "error")


def _schema(sections, headers):
    """The empty frame that stands for cost_network's output: its columns and types."""
    id_type = sections[ID].dtype if ID in sections.columns else sections.index.dtype
    columns = {ID: pd.Series(dtype=id_type), "vehicle": pd.Series(dtype=object)}
    for heading in headers:
        columns[heading] = pd.Series(dtype=np.float32)
    columns["error"] = pd.Series(dtype=object)
    return pd.DataFrame(columns)


def _cost_partition(part, vehicles, results, jobs, headers):
    return cost_frame(part, vehicles, results, jobs, headers)


def cost_network(sections, vehicles, baseline=None, results=None, jobs=1, language=None):
    """gux.cost_sections on a Dask DataFrame of sections, one task per partition.

    `vehicles` (DataSets or data file names) are loaded here, once, and travel to the
    workers pickled, so the workers need no files. `jobs`: threads inside each task, 1 by
    default so that the scheduler owns the parallelism. The columns and their types are
    declared, so nothing is computed until the result is. Returns a Dask DataFrame with the
    columns of gux.cost_sections.
    """
    if baseline is not None:
        raise NotImplementedError("a baseline is not costed yet")
    results = default_results() if results is None else [int(i) for i in results]
    vehicles = vehicle_list(vehicles)
    headers = result_headers(results, language)
    return sections.map_partitions(_cost_partition, vehicles, results, jobs, headers,
                                   meta=_schema(sections, headers))


def _with_counts(part):
    counted = part.drop(columns=[ID, "error"])
    numbers = [c for c in counted.columns if c != "vehicle"]
    counted[numbers] = counted[numbers].astype(np.float64)
    counted["runs"] = 1
    counted["failed runs"] = (part["error"] != "").astype(np.int64)
    return counted


def network_totals(costs):
    """Each result summed over the network by vehicle (failed runs left out), with the runs
    and the failed runs counted: a Dask reduction of cost_network's lines, by vehicle."""
    headers = [c for c in costs.columns if c not in _TEXT_COLUMNS]
    meta = pd.DataFrame({"vehicle": pd.Series(dtype=object),
                         **{h: pd.Series(dtype=np.float64) for h in headers},
                         "runs": pd.Series(dtype=np.int64),
                         "failed runs": pd.Series(dtype=np.int64)})
    return costs.map_partitions(_with_counts, meta=meta).groupby("vehicle").sum()
