"""The appraisal of a road network on Dask: gux.appraise partition by partition, reached as
gux.dask.appraise."""
import dask
import dask.dataframe as dd
import numpy as np

from .appraisal import _appraised, _documents, _output_frame, _rows_of
from .frame_table import FrameTable, frame_id_column
from .sections import job_options, vehicle_list


def _appraise_partition(part, vehicles, held, base_id, alternative_ids, arguments):
    """A partition's lines and the pieces of its summary and programme."""
    alternatives = {}
    for (name, frame), id_column in zip(held[0].items(), alternative_ids):
        # This partition's sections of each alternative; the ids were matched as a whole.
        alternatives[name] = frame[frame[id_column].isin(part[base_id])]
    table, names, done = _appraised(part, vehicles, alternatives, **arguments)
    return _output_frame(table, names, done), done, table.ids()


def _lines(appraised):
    return appraised[0]


def _summed(appraised, names, discount_rate, budget):
    pieces = [done for _, done, _ in appraised]
    joined = [np.concatenate([done[k] for done in pieces]) for k in ("capital", "npv", "failed")]
    ids = np.concatenate([ids for _, _, ids in appraised])
    return _documents([done["totals"] for done in pieces], *joined, ids, names, discount_rate,
                      budget)


def appraise(base, vehicles, alternatives, discount_rate, years, traffic_growth=None, keep=(),
             strict=False, jobs=1, summary=False, budget=None):
    """gux.appraise on a Dask DataFrame of the base's sections, one task per partition.

    `alternatives` ({name: pandas or Dask DataFrame}) are matched to the base by id, one to
    one, here and now (the base's ids are read for it; a mismatch raises before anything is
    appraised), and each partition is appraised with its own rows of each. `vehicles` are
    loaded here and travel to the workers pickled. `jobs`: threads inside each task, 1 by
    default. Returns a Dask DataFrame with the columns and types of gux.appraise; with
    `summary=True` or a `budget`, a pair of it and a dask.delayed gux.Appraisal (lines None)
    of the summary and the programme, the partitions' exact sums and frontier points brought
    together: computed with the lines, each partition is appraised once.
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
                     keep=keep, strict=strict, jobs=jobs, budget=budget)
    held = (vehicles, (alternatives,), base_id, alternative_ids, arguments)
    meta = _appraise_partition(base._meta, *held)[0]
    parts = [dask.delayed(_appraise_partition)(part, *held) for part in base.to_delayed()]
    lines = dd.from_delayed([dask.delayed(_lines)(part) for part in parts], meta=meta,
                            verify_meta=False)
    if not summary and budget is None:
        return lines
    return lines, dask.delayed(_summed)(parts, list(alternatives), discount_rate, budget)
