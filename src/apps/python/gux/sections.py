"""Road sections costed for vehicles, on pandas frames: the costing of gux-calc sections."""
import os
from collections.abc import Mapping

import numpy as np
import pandas as pd

from . import _gux
from .labels import result_headers

ID = "id"


def default_results():
    """The results gux-calc sections writes by default: R(12) to R(24)."""
    return list(range(12, 25))


def vehicle_list(vehicles):
    """DataSets from a DataSet, a file name, or a list of them (files loaded now)."""
    if isinstance(vehicles, (_gux.DataSet, str, os.PathLike)):
        vehicles = [vehicles]
    loaded = []
    for vehicle in vehicles:
        if isinstance(vehicle, _gux.DataSet):
            loaded.append(vehicle)
        elif isinstance(vehicle, (str, os.PathLike)):
            loaded.append(_gux.DataSet.load(os.fspath(vehicle)))
        else:
            raise TypeError(f"a vehicle is a gux.DataSet or a file name, not {type(vehicle).__name__}")
    if not loaded:
        raise ValueError("no vehicles to cost the sections for")
    return loaded


def _columns(sections):
    """The column names and a way to take a column, of a DataFrame or a dict of arrays."""
    if isinstance(sections, pd.DataFrame):
        return [str(name) for name in sections.columns], lambda name: sections[name].to_numpy()
    if isinstance(sections, Mapping):
        return [str(name) for name in sections], lambda name: np.asarray(sections[name])
    raise TypeError("the sections are a pandas DataFrame or a dict of arrays, not "
                    f"{type(sections).__name__}")


def _row_count(sections, names, take):
    if isinstance(sections, pd.DataFrame):
        return len(sections)
    return len(take(names[0])) if names else 0


def _input_table(names, take, rows):
    """The input columns as one C-ordered float32 table, each value checked."""
    table = np.empty((rows, len(names)), dtype=np.float32)
    for k, name in enumerate(names):
        try:
            with np.errstate(over="ignore", invalid="ignore"):  # found just below
                column = np.asarray(take(name), dtype=np.float32)
        except (TypeError, ValueError) as e:
            raise ValueError(f"column {name}: not numbers ({e})") from None
        if column.shape != (rows,):
            raise ValueError(f"column {name}: {column.shape} values where one a section, "
                             f"{rows} sections, are expected")
        bad = ~np.isfinite(column)
        if bad.any():
            row = int(np.argmax(bad))
            raise ValueError(f"column {name}, row {row}: {take(name)[row]!r} is not a finite "
                             "number within single precision")
        table[:, k] = column
    return table


def _ids(sections, names, take, rows):
    if ID in names:
        return np.asarray(take(ID))
    if isinstance(sections, pd.DataFrame):
        return sections.index.to_numpy()
    return np.arange(rows)


def cost_frame(sections, vehicles, results, jobs, headers):
    """cost_sections with the vehicles loaded and the headers found: what a Dask task runs."""
    names, take = _columns(sections)
    inputs = [name for name in names if name != ID]
    rows = _row_count(sections, names, take)
    table = _input_table(inputs, take, rows)
    ids = _ids(sections, names, take, rows)
    costs, errors, texts = _gux._cost_sections(inputs, table, vehicles, list(results), int(jobs))
    frame = {
        ID: np.repeat(ids, len(vehicles)),
        "vehicle": np.tile(np.array([v.name for v in vehicles], dtype=object), rows),
    }
    for k, heading in enumerate(headers):
        frame[heading] = costs[:, k]
    frame["error"] = np.array([""] + list(texts), dtype=object)[errors]
    return pd.DataFrame(frame)


def cost_sections(sections, vehicles, results=None, jobs=0, language=None):
    """Costs every section for every vehicle, as gux-calc sections does.

    `sections`: a pandas DataFrame, or a dict of numpy arrays, with the columns of a
    sections file: `id` (any values; the frame's index when there is none) and inputs V3 to
    V108 set over each vehicle's data set, with the follow-ups of value entry. `vehicles`:
    gux.DataSets or data file names. `results`: the R numbers to give (default R(12) to
    R(24)). `jobs`: threads (0, the default: every core); the GIL is released meanwhile.
    `language`: the code of the language file whose labels head the columns.

    Returns a DataFrame with gux-calc sections' columns in its order: id, vehicle, one
    float32 column per result (NaN where the run failed) and error, the reason a run
    failed or "" when it succeeded. One row per section and vehicle, vehicles inner.
    """
    results = default_results() if results is None else [int(i) for i in results]
    return cost_frame(sections, vehicle_list(vehicles), results, jobs,
                      result_headers(results, language))
