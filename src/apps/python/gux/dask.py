"""The costing of a road network on Dask: gux.cost_sections partition by partition, on any
Dask scheduler (threads, processes, or a distributed cluster of many machines).

    import dask.dataframe as dd
    import gux.dask
    sections = dd.read_csv("network/part-*.csv", dtype={"id": str})
    costs = gux.dask.cost_network(sections, ["car.GUX", "truck.GUX"], vehicle_km=True)
    totals = gux.dask.network_totals(costs).compute()
"""
import numpy as np
import pandas as pd

from .labels import result_headers
from .sections import ID, cost_frame, default_results, vehicle_list

_BASELINE = "baseline."  # the baseline's columns in a partition, after the join


def _cost_partition(part, vehicles, results, jobs, headers, sections_columns,
                    baseline_columns, options):
    if baseline_columns is None:
        return cost_frame(part, vehicles, results, jobs, headers, **options)
    joined = [_BASELINE + name for name in baseline_columns]
    missing = part[joined].isna().any(axis=1).to_numpy()
    if missing.any():
        section = part[ID].to_numpy()[int(np.argmax(missing))]
        raise ValueError(f"the section {section!r} is not in the baseline")
    baseline = part[[ID] + joined].drop_duplicates(ID)
    baseline.columns = [ID] + list(baseline_columns)
    return cost_frame(part[sections_columns], vehicles, results, jobs, headers,
                      baseline=baseline, **options)


def cost_network(sections, vehicles, baseline=None, results=None, jobs=1, discount_rate=None,
                 years=None, traffic_growth=0.0, language=None, vehicle_km=False):
    """gux.cost_sections on a Dask DataFrame of sections, one task per partition.

    `vehicles` (DataSets or data file names) are loaded here, once, and travel to the
    workers pickled, so the workers need no files. `baseline` (a pandas or Dask DataFrame
    of the sections without the project) is joined to the sections on id before the
    partitions are costed; a section without a baseline row fails its partition. `jobs`:
    threads inside each task, 1 by default so that the scheduler owns the parallelism.
    The other arguments are cost_sections'. The output's columns and types are declared,
    so nothing is computed until the result is. Returns a Dask DataFrame with the columns
    of gux.cost_sections.
    """
    results = default_results() if results is None else [int(i) for i in results]
    vehicles = vehicle_list(vehicles)
    headers = result_headers(results, language)
    options = dict(discount_rate=discount_rate, years=years, traffic_growth=traffic_growth,
                   vehicle_km=vehicle_km)
    sections_columns = list(sections.columns)
    baseline_columns = None
    if baseline is not None:
        if ID not in sections_columns or ID not in baseline.columns:
            raise ValueError("a baseline needs an id column in it and in the sections")
        duplicated = baseline[ID].duplicated().any()
        if not isinstance(duplicated, (bool, np.bool_)):
            duplicated = duplicated.compute()
        if duplicated:
            raise ValueError("the baseline holds a section twice")
        baseline_columns = [c for c in baseline.columns if c != ID]
        renamed = baseline.rename(columns={c: _BASELINE + c for c in baseline_columns})
        sections = sections.merge(renamed, on=ID, how="left")
    # The schema: what the costing makes of no sections.
    meta = _cost_partition(sections._meta, vehicles, results, jobs, headers, sections_columns,
                           baseline_columns, options)
    return sections.map_partitions(_cost_partition, vehicles, results, jobs, headers,
                                   sections_columns, baseline_columns, options, meta=meta)


_SAVINGS = ("annual_saving", "pv_saving")


def _counted(part):
    ok = part["error"] == ""
    columns = {"vehicle_km": part["vehicle_km"], "annual_cost": part["annual_cost"]}
    for name in _SAVINGS:
        if name in part.columns:
            columns[name] = part[name]
    counted = pd.DataFrame({name: column.astype(np.float64) for name, column in columns.items()})
    counted["sections_costed"] = ok.astype(np.int64)
    counted["sections_failed"] = (~ok).astype(np.int64)
    counted.index = part["vehicle"].to_numpy()
    return counted.groupby(level=0, sort=False).sum()


def _combined(chunks):
    return chunks.groupby(level=0, sort=False).sum()


def _totals(chunks):
    totals = _combined(chunks)
    everything = totals.sum().to_frame().T.astype(totals.dtypes)
    everything.index = ["all"]
    totals = pd.concat([totals, everything])
    per_km = (totals["annual_cost"] / totals["vehicle_km"] * 1000).where(totals["vehicle_km"] > 0)
    totals.insert(2, "cost_per_1000_vkm", per_km)
    totals.index.name = "vehicle"
    order = ["vehicle_km", "annual_cost", "cost_per_1000_vkm", "sections_costed",
             "sections_failed"] + [name for name in _SAVINGS if name in totals.columns]
    return totals[order]


def network_totals(costs):
    """The network's totals, as gux-calc sections --summary writes them: for each vehicle
    and for all, the vehicle-km a year, the annual cost, the cost per 1000 vehicle-km, the
    runs costed and failed (the failed left out of the sums) and, with a baseline, the
    annual saving and its present value. A Dask reduction of cost_network's lines, which
    need the vehicle-km (cost_network(..., vehicle_km=True)) of sections with a length
    and traffic."""
    if "vehicle_km" not in costs.columns or "annual_cost" not in costs.columns:
        raise ValueError("the totals need the lines of cost_network(..., vehicle_km=True) on "
                         "sections with a length and each vehicle's aadt column")
    meta = _totals(_counted(costs._meta))
    return costs.reduction(_counted, aggregate=_totals, combine=_combined, meta=meta)
