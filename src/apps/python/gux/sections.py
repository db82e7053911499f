"""Road sections costed for vehicles, on pandas frames: the costing of gux-calc sections."""
import csv
import io
import os
from collections.abc import Mapping

import numpy as np
import pandas as pd

from . import _gux
from .labels import result_headers

ID = "id"


def default_results():
    """The results gux-calc sections writes by default: R(12) to R(24)."""
    return list(_gux._default_section_results())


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


def _number_table(names, take, rows, what):
    """The columns but the id as float32 arrays, each value a finite float."""
    table = []
    for name in names:
        try:
            with np.errstate(over="ignore", invalid="ignore"):  # found just below
                column = np.asarray(take(name), dtype=np.float32)
        except (TypeError, ValueError) as e:
            raise ValueError(f"{what}, column {name}: not numbers ({e})") from None
        if column.shape != (rows,):
            raise ValueError(f"{what}, column {name}: {column.shape} values where one a "
                             f"section, {rows} sections, are expected")
        with np.errstate(invalid="ignore"):
            # A NaN makes the least or the greatest NaN; two passes make no array.
            finite = column.size == 0 or (np.isfinite(column.min()) and np.isfinite(column.max()))
        if not finite:
            row = int(np.argmax(~np.isfinite(column)))
            raise ValueError(f"{what}, row {row}, column {name}: {take(name)[row]!r} is not "
                             "a finite number within single precision")
        table.append(np.ascontiguousarray(column))
    return table


def _id_name(names):
    """The id column's name, found as gux-calc finds it (blanks around it and letter case
    aside), or None."""
    return next((n for n in names if n.strip(" \t").lower() == ID), None)


def _ids(sections, names, take, rows):
    if _id_name(names) is not None:
        return np.asarray(take(_id_name(names)))
    if isinstance(sections, pd.DataFrame):
        return sections.index.to_numpy()
    return np.arange(rows)


def _read_table(sections, what):
    names, take = _columns(sections)
    rows = _row_count(sections, names, take)
    table = _number_table([n for n in names if n != _id_name(names)], take, rows, what)
    return names, take, rows, table


def _baseline_rows(section_ids, baseline_ids):
    """For each section, the row of the baseline with its id; every baseline row used."""
    index = pd.Index(baseline_ids)
    if not index.is_unique:
        raise ValueError(f"the baseline: a second section {index[index.duplicated()][0]!r}")
    rows = index.get_indexer(section_ids)
    if (rows < 0).any():
        raise ValueError(f"the section {section_ids[int(np.argmax(rows < 0))]!r} is not in "
                         "the baseline")
    used = np.zeros(len(index), dtype=bool)
    used[rows] = True
    if not used.all():
        raise ValueError(f"the baseline's section {index[int(np.argmin(used))]!r} is not "
                         "among the sections")
    return rows.astype(np.int64)


def _appraisal(discount_rate, years, traffic_growth):
    appraisal = _gux._Appraisal()
    if discount_rate is None:
        if years is not None or traffic_growth:
            raise ValueError("years and traffic_growth go with a discount_rate")
        return appraisal
    if years is None or not 1 <= int(years) <= 1000:
        raise ValueError("a discount_rate needs the years the saving lasts, 1 to 1000")
    for name, value in (("discount_rate", discount_rate), ("traffic_growth", traffic_growth)):
        if not np.isfinite(value) or value <= -1:
            raise ValueError(f"{name} is a fraction above -1 (0.08 for 8 %), not {value!r}")
    appraisal.present_value = True
    appraisal.discount_rate = float(discount_rate)
    appraisal.years = int(years)
    appraisal.traffic_growth = float(traffic_growth)
    return appraisal


def cost_frame(sections, vehicles, results, jobs, headers, baseline=None, discount_rate=None,
               years=None, traffic_growth=0.0, vehicle_km=False):
    """cost_sections with the vehicles loaded and the headers found: what a Dask task runs."""
    names, take, rows, table = _read_table(sections, "the sections")
    ids = _ids(sections, names, take, rows)
    baseline_names = baseline_table = baseline_rows = None
    baseline_count = 0
    if baseline is not None:
        if _id_name(names) is None:
            raise ValueError("a baseline needs an id column to match the sections by")
        baseline_names, baseline_take, baseline_count, baseline_table = _read_table(
            baseline, "the baseline")
        baseline_id = _id_name(baseline_names)
        if baseline_id is None:
            raise ValueError("a baseline needs an id column to match its sections by")
        baseline_rows = _baseline_rows(ids, np.asarray(baseline_take(baseline_id)))
    if discount_rate is not None and baseline is None:
        raise ValueError("a discount_rate needs a baseline")
    vehicle_names = np.array([v.name for v in vehicles], dtype=object)
    parts = []
    costed = _gux._cost_sections(
        names, table, rows, vehicles, [v.name for v in vehicles], list(results),
        list(headers), int(jobs), baseline_names, baseline_table,
        baseline_count, baseline_rows,
        _appraisal(discount_rate, years, traffic_growth), vehicle_km,
        lambda: parts.extend(_text_parts(ids, vehicle_names, rows)))
    header = next(csv.reader(io.StringIO(costed["header"])))
    errors = np.array([""] + list(costed["texts"]), dtype=object)
    return _output_frame(ids, vehicle_names, costed, header[2:-1], errors, rows, *parts)


def _text_parts(ids, vehicle_names, rows):
    """The id column, a copy, and the text block (vehicle, then error, all "") of the
    output frame: serial work on objects, done while the workers cost."""
    text = np.empty((2, rows * len(vehicle_names)), dtype=object)
    text[0].reshape(rows, len(vehicle_names))[:] = vehicle_names
    text[1] = ""
    id_column = ids.copy() if len(vehicle_names) == 1 else np.repeat(ids, len(vehicle_names))
    return id_column, text


def _output_frame(ids, vehicle_names, costed, headings, texts, rows, id_column, text):
    """The output frame, its numbers one float32 block as the costing left them."""
    runs = rows * len(vehicle_names)
    values = costed["values"]
    km = costed["vehicle_km"]
    columns = [ID, "vehicle", *headings, "error"] + ([] if km is None else ["vehicle_km"])
    try:
        from pandas.core.internals import BlockManager
        from pandas.core.internals.api import make_block
    except ImportError:
        BlockManager = None
    if BlockManager is None:  # a pandas without these: the same frame, with more copies
        frame = pd.DataFrame(values.T, columns=headings, copy=False)
        frame.insert(0, ID, np.repeat(ids, len(vehicle_names)))
        frame.insert(1, "vehicle", np.tile(vehicle_names, rows))
        frame["error"] = texts[costed["errors"]]
        if km is not None:
            frame["vehicle_km"] = km
        return frame
    # The blocks made directly, so that no column is copied after it is made.
    if len(texts) > 1:  # some run failed
        np.take(texts, costed["errors"], out=text[1])
    blocks = [
        make_block(id_column[None, :], placement=[0]),
        make_block(text, placement=[1, len(headings) + 2]),
        make_block(values, placement=list(range(2, len(headings) + 2))),
    ]
    if km is not None:
        blocks.append(make_block(km[None, :], placement=[len(headings) + 3]))
    return pd.DataFrame(BlockManager(blocks, [pd.Index(columns), pd.RangeIndex(runs)]))


def cost_sections(sections, vehicles, results=None, jobs=0, baseline=None, discount_rate=None,
                  years=None, traffic_growth=0.0, language=None, vehicle_km=False):
    """Costs every section for every vehicle, as gux-calc sections does.

    `sections`: a pandas DataFrame, or a dict of numpy arrays, with the columns of a
    sections file: `id` (any values; the frame's index when there is none), inputs V3 to
    V108 set over each vehicle's data set with the follow-ups of value entry (page-1
    inputs in the ranges value entry accepts), `length` (km) and `aadt.NAME` (vehicles a
    day of the vehicle NAME, its file name without directory and extension).
    `vehicles`: gux.DataSets or data file names. `results`: the R numbers to give
    (default R(12) to R(24)). `jobs`: threads (0, the default: every core); the GIL is
    released meanwhile. `baseline`: the same sections without the project, matched by id,
    for the baseline's R(13) and the saving; with `discount_rate` (a fraction), `years`
    and `traffic_growth`, the saving's present value. `language`: the code of the
    language file whose labels head the columns. `vehicle_km`: add each run's vehicle-km
    a year (length x AADT x 365), as the network's totals need.

    Returns a DataFrame with gux-calc sections' columns in its order: id, vehicle, one
    float32 column per result, then annual_cost, baseline_R13, saving, annual_saving and
    pv_saving where the columns and options call for them (NaN where the run failed), and
    error, the reason a run failed or "" when it succeeded. One row per section and
    vehicle, vehicles inner.
    """
    results = default_results() if results is None else [int(i) for i in results]
    return cost_frame(sections, vehicle_list(vehicles), results, jobs,
                      result_headers(results, language), baseline, discount_rate, years,
                      traffic_growth, vehicle_km)
