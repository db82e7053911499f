"""Road sections costed for vehicles, on pandas frames: the network job of gux-calc sections.
The job's rules (columns, options, baseline matching, the output plan, the totals) are the
C++ code's; this module turns frames into arrays and arrays into frames."""
import operator
import os

import numpy as np
import pandas as pd

from . import _gux
from .labels import _language_file
from .errors import Failure
from .frame_table import FrameTable, id_codes

_FILE_NOT_FOUND = 53


def default_results():
    """The results gux-calc sections writes by default: R12 to R24."""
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


def job_options(results=None, baseline=False, discount_rate=None, years=None,
                traffic_growth=None, keep=(), strict=False, labels=False):
    """The job's options, checked by the job (a ValueError names the option)."""
    options = _gux._SectionsOptions()
    if results is not None:
        options.results = [int(i) for i in results]
    options.baseline = baseline
    for name, value in (("discount_rate", discount_rate), ("years", years),
                        ("traffic_growth", traffic_growth)):
        if value is not None:
            setattr(options, name, float(value))
    options.keep = [keep] if isinstance(keep, str) else [str(name) for name in keep]
    options.strict = bool(strict)
    options.labels = bool(labels)
    _gux._check_options(options)
    return options


def _baseline(sections, baseline, vehicles, options):
    table = FrameTable(baseline, vehicles, options, True, "the baseline")
    if table.column("id") is None:
        raise ValueError("a baseline needs an id column to match its sections by")
    rows = _gux._match_baseline(*id_codes(sections, table), sections.row_names,
                                table.row_names)
    return _gux._Baseline(table.names, table.values, table.rows, rows, table.row_names)


def _scan_jobs(jobs):
    """The threads the values are checked on: `jobs` where the costing takes it (it refuses
    any other later, in its own words), else one."""
    try:
        jobs = operator.index(jobs)
    except TypeError:
        return 1
    return jobs if 0 <= jobs <= 1024 else 1


def cost_frame(sections, vehicles, options, jobs=0, language=None, baseline=None,
               vehicle_km=False):
    """cost_sections with the vehicles loaded and the options made: what a Dask task runs."""
    table = FrameTable(sections, vehicles, options, False, "the sections", _scan_jobs(jobs))
    if baseline is not None and table.column("id") is None:
        raise ValueError("a baseline needs an id column to match the sections by")
    base = None if baseline is None else _baseline(table, baseline, vehicles, options)
    path = _language_file(language)
    if path is None and language is not None:
        raise Failure(_FILE_NOT_FOUND, "Error --> File not found")
    given = []  # made while the workers cost
    labels = table.labels
    ranged = type(labels) is pd.RangeIndex
    costed = _gux._cost_sections(table.names, table.values, table.rows, table.row_names, vehicles,
                                 [v.name for v in vehicles], options,
                                 None if path is None else str(path), int(jobs), base,
                                 vehicle_km, lambda columns: given.append(
                                     _given_columns(table, len(vehicles), columns, not ranged)),
                                 (labels.start, labels.step) if ranged else None)
    return _output_frame(table, costed, *given)


def _given_columns(table, count, columns, index):
    """The output columns of the sections' own cells, id and the kept columns, a list in the
    plan's order (None for the others), and the index when `index`: each input row's
    repeated for each of `count` vehicles."""
    parts = [None] * len(columns)
    for at, (name, _, kind) in enumerate(columns):
        if kind == "id":
            parts[at] = np.repeat(table.ids(), count)
        elif kind == "keep":
            # The plan names a column as the header rule reads it: without blanks around.
            column = table.take(next(c for c, n in zip(table.columns, table.names)
                                     if n.strip(" \t") == name))
            parts[at] = pd.Series(column).repeat(count).reset_index(drop=True)
    return parts, table.labels.repeat(count) if index else None


def _output_frame(table, costed, given):
    """The output frame by the job's plan: the given columns and the costed ones."""
    parts, index = given
    if index is None:  # the labels are a range: the costing made its repeat
        index = pd.Index(costed["index"], name=table.labels.name, copy=False)
    singles, doubles = iter(costed["singles"]), iter(costed["doubles"])
    data = {}
    for (_, heading, kind), part in zip(costed["columns"], parts):
        if kind == "float32":
            data[heading] = next(singles)
        elif kind == "float64":
            data[heading] = next(doubles)
        elif kind == "vehicle":
            data[heading] = costed["vehicle"]
        elif kind == "error":
            data[heading] = errors = costed["error"]
            if len(costed["error_runs"]):
                texts = np.array([""] + list(costed["texts"]), dtype=object)
                errors[costed["error_runs"]] = texts[costed["error_numbers"]]
        else:
            data[heading] = part
    if costed["vehicle_km"] is not None:
        data["vehicle_km"] = costed["vehicle_km"]
    frame = pd.DataFrame(data, copy=False)
    frame.index = index
    if hasattr(table.frame, "geometry") and any(k == "keep" for _, _, k in costed["columns"]):
        import geopandas  # a GeoDataFrame in, a GeoDataFrame out
        geometry = table.frame.geometry.name
        if geometry in frame.columns:
            frame = geopandas.GeoDataFrame(frame, geometry=geometry, crs=table.frame.crs)
    return frame


def cost_sections(sections, vehicles, results=None, jobs=0, baseline=None, discount_rate=None,
                  years=None, traffic_growth=None, language=None, vehicle_km=False, keep=(),
                  strict=False, labels=False):
    """Costs every section for every vehicle, as gux-calc sections does.

    `sections`: a pandas DataFrame, or a dict of numpy arrays, with the columns of a
    sections file: `id` (any values; the frame's index when there is none), inputs V3 to
    V108 applied over each vehicle's data set as value entry applies them (page-1 inputs
    in the ranges value entry accepts), `length` (km) and `aadt.NAME` (vehicles a day of
    the vehicle NAME, its file name without directory and extension; the traffic of a
    vehicle not costed is ignored unless `strict`). The appraisal's columns are ignored.
    `vehicles`: gux.DataSets or data file names. `results`: the R numbers to give
    (default R12 to R24). `jobs`: threads, 1 to 1024 (0, the default: every core); the GIL is
    released meanwhile, and Ctrl-C stops the costing with KeyboardInterrupt. `baseline`: the same sections without the project, matched by id
    one to one, for the baseline's R13 and the savings; with `discount_rate` (a fraction),
    `years` (a whole number) and `traffic_growth` (a fraction), their present value.
    `keep`: attribute columns copied to every line after id (a GeoDataFrame's geometry
    comes back as a GeoDataFrame). `labels`: result columns headed by their labels in
    `language` (a code such as "FR") instead of their names R13 .... `vehicle_km`: add
    each run's vehicle-km a year (length x AADT x 365), as the network's totals need.

    Returns a DataFrame with gux-calc sections' columns in its order, one row per section
    and vehicle (vehicles inner), indexed by the section's row label: id, the kept
    columns, vehicle, the results (float32), annual_cost, baseline_R13, saving,
    baseline_annual_cost, annual_saving and pv_saving where the columns and options call
    for them (per 1000 vehicle-km float32, a year float64 as gux-calc writes them; NaN
    where there is none), and error, the reason a run failed or "" when it succeeded.
    """
    options = job_options(results, baseline is not None, discount_rate, years, traffic_growth,
                          keep, strict, labels)
    return cost_frame(sections, vehicle_list(vehicles), options, jobs, language, baseline,
                      vehicle_km)
