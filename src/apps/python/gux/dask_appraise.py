"""The appraisal of a road network on Dask: gux.appraise partition by partition, reached as
gux.dask.appraise."""
import dask
import dask.dataframe as dd
import numpy as np

from .appraisal import _appraised, _cash_flow_frame, _documents, _output_frame, _rows_of
from .frame_table import FrameTable, frame_id_column
from .sections import job_options, vehicle_list


def _appraise_partition(part, vehicles, held, base_id, alternative_ids, arguments):
    """A partition's lines, the pieces of its summary and programme, and its cash flows
    (None unless asked for)."""
    alternatives = {}
    for (name, frame), id_column in zip(held[0].items(), alternative_ids):
        # This partition's sections of each alternative; the ids were matched as a whole.
        alternatives[name] = frame[frame[id_column].isin(part[base_id])]
    table, names, done = _appraised(part, vehicles, alternatives, **arguments)
    flows = None
    if arguments["cash_flows"]:
        flows = _cash_flow_frame(table, names, done)
        del done["cash_flows"]  # the summary's reduction needs only the other pieces
    return _output_frame(table, names, done), done, table.ids(), flows


def _lines(appraised):
    return appraised[0]


def _flows(appraised):
    return appraised[3]


def _summed(appraised, names, discount_rate, budget):
    pieces = [part[1] for part in appraised]
    joined = [np.concatenate([done[k] for done in pieces]) for k in ("capital", "npv", "failed")]
    ids = np.concatenate([part[2] for part in appraised])
    return _documents([done["totals"] for done in pieces], *joined, ids, names, discount_rate,
                      budget)


def appraise(base, vehicles, alternatives, discount_rate, years, traffic_growth=None, keep=(),
             strict=False, jobs=1, summary=False, budget=None, cash_flows=False):
    """gux.appraise on a Dask DataFrame of the base's sections, one task per partition.

    `alternatives` ({name: pandas or Dask DataFrame}) are matched to the base by id, one to
    one, here and now (the base's ids are read for it; a mismatch raises before anything is
    appraised), and each partition is appraised with its own rows of each. `vehicles` are
    loaded here and travel to the workers pickled. `jobs`: threads inside each task, 1 by
    default. Returns a Dask DataFrame with the columns and types of gux.appraise; with
    `summary=True` or a `budget`, a pair of it and a dask.delayed gux.Appraisal (lines None)
    of the summary and the programme, the partitions' exact sums and frontier points brought
    together: computed with the lines, each partition is appraised once. With
    `cash_flows=True`, a Dask DataFrame of the cash flows, with the columns and types of
    gux.appraise's, comes last: (lines, cash flows) or (lines, documents, cash flows).
    """
    vehicles = vehicle_list(vehicles)
    options = job_options(None, True, discount_rate, years, None, keep, strict, False)
    alternatives = {str(name): frame.compute() if hasattr(frame, "compute") else frame
                    for name, frame in alternatives.items()}
    base_id = frame_id_column(base, vehicles, options, False)
    if base_id is None:
        raise ValueError("the base needs an id column to match the alternatives by")
    ids = FrameTable(base[[base_id]].compute(), vehicles,
                 job_options(None, True, discount_rate, years, None, (), strict, False), False,
                 "the base")
    alternative_ids = []
    for name, frame in alternatives.items():
        table = FrameTable(frame, vehicles, options, True, f"the alternative {name}")
        _rows_of(ids, table, name)
        alternative_ids.append(table.column("id"))
    arguments = dict(discount_rate=discount_rate, years=years, traffic_growth=traffic_growth,
                     keep=keep, strict=strict, jobs=jobs, budget=budget,
                     cash_flows=cash_flows)
    held = (vehicles, (alternatives,), base_id, alternative_ids, arguments)
    meta = _appraise_partition(base._meta, *held)
    parts = [dask.delayed(_appraise_partition)(part, *held) for part in base.to_delayed()]
    lines = dd.from_delayed([dask.delayed(_lines)(part) for part in parts], meta=meta[0],
                            verify_meta=False)
    out = (lines,)
    if summary or budget is not None:
        out += (dask.delayed(_summed)(parts, list(alternatives), discount_rate, budget),)
    if cash_flows:
        out += (dd.from_delayed([dask.delayed(_flows)(part) for part in parts], meta=meta[3],
                                verify_meta=False),)
    return out[0] if len(out) == 1 else out
