"""The costing of a road network on Dask: gux.cost_sections partition by partition, on any
Dask scheduler (threads, processes, or a distributed cluster of many machines).

    import dask, dask.dataframe as dd
    import gux.dask
    sections = dd.read_csv("network/part-*.csv", dtype={"id": str})
    costs = gux.dask.cost_network(sections, ["car.GUX", "truck.GUX"], vehicle_km=True)
    written, totals = dask.compute(costs.to_csv("costs/part-*.csv", compute=False),
                                   gux.dask.network_totals(costs))
"""
import dask

from .dask_appraise import appraise
from .frame_table import FrameTable, frame_id_column
from .sections import _baseline, cost_frame, job_options, vehicle_list
from .totals import check_columns, totals_frame, totals_parts


def _cost_partition(part, vehicles, options, jobs, language, vehicle_km, held, section_id,
                    baseline_id, declared, partition_info=None):
    if list(part.columns) != declared:
        # Costed by its own columns, it would give other lines than the frame declares.
        number = "" if partition_info is None else f" {partition_info['number']}"
        raise ValueError(f"the sections, partition{number}: its columns "
                         f"{', '.join(map(str, part.columns))} are not the frame's "
                         f"{', '.join(map(str, declared))}")
    baseline = held[0]  # held in a tuple, so that Dask does not split it as a partition
    if section_id is not None and baseline_id is not None:
        # The baseline's sections of this partition; the ids were matched as a whole.
        baseline = baseline[baseline[baseline_id].isin(part[section_id])]
    return cost_frame(part, vehicles, options, jobs, language, baseline, vehicle_km)


def cost_network(sections, vehicles, baseline=None, results=None, jobs=1, discount_rate=None,
                 years=None, traffic_growth=None, language=None, vehicle_km=False, keep=(),
                 strict=False, labels=False):
    """gux.cost_sections on a Dask DataFrame of sections, one task per partition.

    `vehicles` (DataSets or data file names) are loaded here, once, and travel to the
    workers pickled, so the workers need no files. `baseline` (a pandas or Dask DataFrame
    of the sections without the project) is matched to the sections by id, one to one,
    here and now (the sections' ids are read for it; a mismatch raises before any
    costing), and each partition is costed with its own baseline rows. `jobs`: threads
    inside each task, 1 by default so that the scheduler owns the parallelism. The other
    arguments are cost_sections'. Returns a Dask DataFrame with the columns and types of
    gux.cost_sections; nothing is costed until it is computed. Keep columns come back as
    they are (a geometry as WKT text, as Dask holds it). A partition whose columns are
    not the frame's (names and order) is refused, naming it, when it is computed.
    """
    vehicles = vehicle_list(vehicles)
    options = job_options(results, baseline is not None, discount_rate, years, traffic_growth,
                          keep, strict, labels)
    section_id = baseline_id = None
    if baseline is not None:
        if hasattr(baseline, "compute"):
            baseline = baseline.compute()
        section_id = frame_id_column(sections, vehicles, options, False)
        baseline_id = frame_id_column(baseline, vehicles, options, True)
        if section_id is not None and baseline_id is not None:
            # The whole network's ids, matched once by the job's rule.
            _check_ids(sections[[section_id]].compute(), baseline[[baseline_id]], vehicles,
                       options)
    arguments = (vehicles, options, jobs, language, vehicle_km, (baseline,), section_id,
                 baseline_id, list(sections.columns))
    meta = _cost_partition(sections._meta, *arguments)
    return sections.map_partitions(_cost_partition, *arguments, meta=meta)


def _check_ids(ids, baseline_ids, vehicles, options):
    """The sections' ids against the baseline's, one to one: a ValueError naming the first
    that is not."""
    _baseline(FrameTable(ids, vehicles, options, False, "the sections"), baseline_ids, vehicles,
              options)


def network_totals(costs):
    """The network's totals of cost_network's lines (vehicle_km=True), as gux-calc
    sections --summary writes them and gux.network_totals gives them for a pandas frame,
    bit for bit whatever the partitions: a dask.delayed, computed with the lines or
    alone."""
    check_columns(costs)
    parts = [dask.delayed(totals_parts)(part) for part in costs.to_delayed()]
    return dask.delayed(totals_frame)(parts)
