"""Road sections costed for vehicles, on pandas frames: the network job of gux-calc sections.
The job's rules (columns, options, baseline matching, the output plan, the totals) are the
C++ code's; this module turns frames into arrays and arrays into frames."""
import os
from collections.abc import Mapping

import numpy as np
import pandas as pd

from . import _gux
from .labels import _language_file
from .errors import Failure

_NUMBERS = ("input", "length", "traffic")
# Values of these kinds convert to numbers that are not what they hold: a date to its
# nanoseconds, a complex number to its real part, True to 1.
_NOT_NUMBERS = {"M": "dates", "m": "time spans", "c": "complex numbers", "b": "true or false"}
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


class _Table:
    """A frame (or a dict of arrays) as the job takes it: its column names, each column's
    role, the row labels, and the number columns as float32 arrays."""

    def __init__(self, frame, vehicles, options, baseline, what):
        if not isinstance(frame, (pd.DataFrame, Mapping)):
            raise TypeError("the sections are a pandas DataFrame or a dict of arrays, not "
                            f"{type(frame).__name__}")
        self.columns = list(frame.columns if isinstance(frame, pd.DataFrame) else frame)
        self.names = [self._name(label, k, what) for k, label in enumerate(self.columns)]
        if isinstance(frame, pd.DataFrame):
            self.take = lambda c: frame[c]
            self.rows = len(frame)
            self.labels = frame.index
        else:
            arrays = {c: np.asarray(frame[c]) for c in self.columns}
            self.take = lambda c: arrays[c]
            self.rows = self._same_length(arrays, what)
            self.labels = pd.RangeIndex(self.rows)
        self.frame, self.what = frame, what
        self.roles = _gux._column_roles(self.names, [v.name for v in vehicles], options, baseline)
        self.values = [self._numbers(c, n) for c, n, role in
                       zip(self.columns, self.names, self.roles) if role in _NUMBERS]

    @staticmethod
    def _name(label, k, what):
        """A column's label, which is its name: text, as in a file's header."""
        if not isinstance(label, str):
            raise ValueError(f"{_columns_of(what)}, column {k + 1}: the label {label!r} is "
                             f"{type(label).__name__}, not a column name (id, length, "
                             "aadt.NAME or V3 to V108 expected)")
        return label

    @staticmethod
    def _same_length(arrays, what):
        """The sections of a dict of arrays: one value a section in each array."""
        rows = None
        for label, values in arrays.items():
            if values.ndim != 1:
                raise ValueError(f"{what}, column {label}: "
                                 + ("a single value" if values.ndim == 0 else
                                    f"a {values.ndim}-dimensional array")
                                 + " where an array of one value a section is expected")
            if rows is None:
                first, rows = label, len(values)
            elif len(values) != rows:
                raise ValueError(f"{what}, column {label}: {len(values)} values where column "
                                 f"{first} has {rows}")
        return rows or 0

    def column(self, role):
        return next((c for c, r in zip(self.columns, self.roles) if r == role), None)

    def ids(self):
        column = self.column("id")
        if column is not None:
            return np.asarray(self.take(column))
        return self.labels.to_numpy()

    def _numbers(self, column, name):
        """A column as float32, each value a finite float."""
        given = self.take(column)
        dtype = getattr(given, "dtype", None)
        if getattr(dtype, "kind", None) in _NOT_NUMBERS:
            raise ValueError(f"{self.what}, column {name}: {dtype} values are "
                             f"{_NOT_NUMBERS[dtype.kind]}, not numbers")
        try:
            with np.errstate(over="ignore", invalid="ignore"):  # found just below
                values = np.asarray(given, dtype=np.float32)
        except (TypeError, ValueError) as e:
            raise ValueError(f"{self.what}, column {name}: not numbers ({e})") from None
        if values.shape != (self.rows,):
            raise ValueError(f"{self.what}, column {name}: {values.shape} values where one a "
                             f"section, {self.rows} sections, are expected")
        bad = ~np.isfinite(values)
        if bad.any():
            k = int(np.argmax(bad))
            raise ValueError(f"{self.what}, row {self.labels[k]}, column {name}: "
                             f"{np.asarray(given)[k]!r} is not a finite number within single "
                             "precision")
        return np.ascontiguousarray(values)


def _columns_of(what):
    """"the sections' columns", "the baseline's columns"."""
    return what + ("' columns" if what.endswith("s") else "'s columns")


def _baseline(sections, baseline, vehicles, options):
    table = _Table(baseline, vehicles, options, True, "the baseline")
    if table.column("id") is None:
        raise ValueError("a baseline needs an id column to match its sections by")
    section_ids, baseline_ids = sections.ids(), table.ids()
    codes, _ = pd.factorize(np.concatenate([section_ids.astype(object),
                                            baseline_ids.astype(object)]))
    rows = _gux._match_baseline(codes[:len(section_ids)], codes[len(section_ids):],
                                sections.labels, table.labels, section_ids, baseline_ids)
    return _gux._Baseline(table.names, table.values, table.rows, rows, table.labels)


def cost_frame(sections, vehicles, options, jobs=0, language=None, baseline=None,
               vehicle_km=False):
    """cost_sections with the vehicles loaded and the options made: what a Dask task runs."""
    table = _Table(sections, vehicles, options, False, "the sections")
    if baseline is not None and table.column("id") is None:
        raise ValueError("a baseline needs an id column to match the sections by")
    base = None if baseline is None else _baseline(table, baseline, vehicles, options)
    path = _language_file(language)
    if path is None and language is not None:
        raise Failure(_FILE_NOT_FOUND, "Error --> File not found")
    costed = _gux._cost_sections(table.names, table.values, table.rows, table.labels, vehicles,
                                 [v.name for v in vehicles], options,
                                 None if path is None else str(path), int(jobs), base,
                                 vehicle_km)
    return _output_frame(table, vehicles, costed)


def _output_frame(table, vehicles, costed):
    """The output frame by the job's plan, each input row's label repeated for each vehicle."""
    count = len(vehicles)
    singles, doubles = iter(costed["singles"]), iter(costed["doubles"])
    texts = np.array([""] + list(costed["texts"]), dtype=object)
    data = {}
    for name, heading, kind in costed["columns"]:
        if kind == "id":
            data[heading] = np.repeat(table.ids(), count)
        elif kind == "keep":
            column = table.take(table.columns[table.names.index(name)])
            data[heading] = pd.Series(column).repeat(count).reset_index(drop=True)
        elif kind == "vehicle":
            data[heading] = np.tile(np.array([v.name for v in vehicles], dtype=object), table.rows)
        elif kind == "float32":
            data[heading] = next(singles)
        elif kind == "float64":
            data[heading] = next(doubles)
        else:
            data[heading] = texts[costed["errors"]]
    if costed["vehicle_km"] is not None:
        data["vehicle_km"] = costed["vehicle_km"]
    frame = pd.DataFrame(data, copy=False)
    frame.index = table.labels.repeat(count)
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
    (default R12 to R24). `jobs`: threads (0, the default: every core); the GIL is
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
