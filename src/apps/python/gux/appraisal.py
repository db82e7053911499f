"""Road works appraised over an analysis period, on pandas frames: gux-calc appraise. The
appraisal's rules (columns, options, id matching, states, figures, the output plan) are the
C++ code's; this module turns frames into arrays and arrays into a frame."""
import io
from collections import namedtuple
from collections.abc import Mapping

import numpy as np
import pandas as pd

from . import _gux
from .frame_table import FrameTable, id_codes
from .sections import job_options, vehicle_list


def _frame(table, what, vehicles, rows=None):
    places = _gux._appraisal_columns(table.names, [v.name for v in vehicles])
    appraisal = []
    for place in places:
        given = table.take(table.columns[place])
        try:
            appraisal.append(np.ascontiguousarray(np.asarray(given, dtype=np.float64)))
        except (TypeError, ValueError) as e:
            raise ValueError(f"{what}, column {table.names[place]}: not numbers ({e})") from None
    if rows is None:
        rows = np.zeros(0, dtype=np.int64)
    return _gux._AppraisalFrame(what, table.names, table.values, appraisal, table.rows,
                                table.row_names, rows)


def _rows_of(base, table, name):
    """For each base row, the alternative's row with its id: one to one both ways."""
    if table.column("id") is None:
        raise ValueError(f"{table.what} needs an id column to match its sections by")
    return _gux._match_alternative(*id_codes(base, table), base.row_names, table.row_names,
                                   name)


Appraisal = namedtuple("Appraisal", "lines summary programme cash_flows", defaults=(None,))
Appraisal.__doc__ = """gux.appraise's lines, with the network's summary, the programme within
the budget and the year-by-year cash flows (each None unless asked for), as gux-calc appraise
--summary, --programme and --cash-flows write them."""


def appraise(base, vehicles, alternatives, discount_rate, years, traffic_growth=None, keep=(),
             strict=False, jobs=0, summary=False, budget=None, cash_flows=False):
    """Appraises every section of `base` against each alternative, as gux-calc appraise does.

    `base`: a pandas DataFrame (or a dict of arrays) with the columns of a sections file: `id`,
    `length`, `aadt.NAME` for every vehicle, inputs V3 to V108 and the appraisal's columns
    (`capital`, `road_maintenance`, `residual`, `iri_growth`, `iri_increase`, `growth.NAME`;
    NaN is an empty cell, 0). `vehicles`: gux.DataSets or data file names. `alternatives`:
    {name: frame}, each frame giving what its works change, matched to the base by `id` one to
    one. `discount_rate` (a fraction) and `years` (a whole number): the period.
    `traffic_growth`: a fraction for every vehicle, or {vehicle name: fraction}, or a pair
    (fraction, {name: fraction}). `keep`: the base's attribute columns copied after id.
    `jobs`: threads (0: every core); the GIL is released meanwhile. `summary=True`, a
    `budget` (the capital a programme may spend in year 0) or `cash_flows=True` returns a
    gux.Appraisal of the lines, the summary and the programme (with summary or a budget) and
    the cash flows (with cash_flows) instead of the lines alone.

    Returns a DataFrame with gux-calc appraise's columns in its order, one row per section and
    alternative (alternatives inner), indexed by the base's row label: id, the kept columns,
    alternative, the figures from pv_user_benefit to switch_capital (float64, the values
    gux-calc writes; NaN where there is none), best, and error ("" for none).

    The cash flows are gux-calc appraise --cash-flows value for value, one row per line,
    indexed by the base's row label: id, the kept columns, alternative, year (Int64; <NA> on
    a failed alternative's one line), vehicle (a vehicle's name, or "all" for the line of
    every vehicle), the streams from iri_base to net_benefit (float64; NaN where a value
    does not apply) and error ("" for none).
    """
    table, names, done = _appraised(base, vehicles, alternatives, discount_rate, years,
                                    traffic_growth, keep, strict, jobs, budget, cash_flows)
    lines = _output_frame(table, names, done)
    if not summary and budget is None and not cash_flows:
        return lines
    documents = Appraisal(lines, None, None)
    if summary or budget is not None:
        documents = _documents([done["totals"]], done["capital"], done["npv"], done["failed"],
                               table.ids(), names, discount_rate, budget, lines)
    if cash_flows:
        documents = documents._replace(cash_flows=_cash_flow_frame(table, names, done))
    return documents


def _appraised(base, vehicles, alternatives, discount_rate, years, traffic_growth, keep, strict,
               jobs, budget, cash_flows):
    """The base's table, the alternatives' names and what _gux._appraise gives for them."""
    if not isinstance(alternatives, Mapping) or not alternatives:
        raise ValueError("alternatives: a dict of at least one name and frame")
    every, each = traffic_growth, {}
    if isinstance(traffic_growth, Mapping):
        every, each = None, traffic_growth
    elif isinstance(traffic_growth, tuple):
        every, each = traffic_growth
    vehicles = vehicle_list(vehicles)
    options = job_options(None, True, discount_rate, years, every, keep, strict, False)
    table = FrameTable(base, vehicles, options, False, "the base")
    if table.column("id") is None:
        raise ValueError("the base needs an id column to match the alternatives by")
    names = [str(name) for name in alternatives]
    frames = []
    for name, frame in zip(names, alternatives.values()):
        what = f"the alternative {name}"
        other = FrameTable(frame, vehicles, options, True, what)
        frames.append(_frame(other, what, vehicles, _rows_of(table, other, name)))
    growth = [(str(vehicle), float(value)) for vehicle, value in each.items()]
    done = _gux._appraise(_frame(table, "the base", vehicles), frames, vehicles,
                          [v.name for v in vehicles], names, options, growth, int(jobs),
                          None if budget is None else float(budget), bool(cash_flows))
    return table, names, done


def _documents(totals, capital, npv, failed, ids, names, discount_rate, budget, lines=None):
    """The summary and the programme from the pieces of every part of the network."""
    made = _gux._appraisal_documents(totals, capital, npv, failed, [str(i) for i in ids], names,
                                     float(discount_rate),
                                     None if budget is None else float(budget))
    programme = None
    if budget is not None:
        programme = _document(made["programme"], {"id": str, "alternative": str})
    return Appraisal(lines, _document(made["summary"], {"alternative": str, "error": str}),
                     programme)


def _document(text, texts):
    """A csv document of gux-calc appraise as a frame: its numbers as float64 or int64, its
    texts as they are ("" for none)."""
    frame = pd.read_csv(io.StringIO(text), dtype=texts, keep_default_na=False, na_values=[""])
    for name in texts:
        frame[name] = frame[name].fillna("")
    return frame


def _output_frame(table, names, done):
    count = len(names)
    figures = iter(done["figures"])
    texts = np.array([""] + list(done["texts"]), dtype=object)
    best = np.array(["base"] + names, dtype=object)[np.asarray(done["best"]) + 1]
    data = {}
    for name, kind in done["columns"]:
        if kind == "id":
            data[name] = np.repeat(table.ids(), count)
        elif kind == "keep":
            column = table.take(table.columns[table.names.index(name)])
            data[name] = pd.Series(column).repeat(count).reset_index(drop=True)
        elif kind == "alternative":
            data[name] = np.tile(np.array(names, dtype=object), table.rows)
        elif kind == "float64":
            data[name] = next(figures)
        elif kind == "best":
            data[name] = np.repeat(best, count)
        else:
            data[name] = texts[done["errors"]]
    frame = pd.DataFrame(data, copy=False)
    frame.index = table.labels.repeat(count)
    return frame


def _cash_flow_frame(table, names, done):
    flows = done["cash_flows"]
    sections = np.asarray(flows["section"])
    streams = iter(flows["streams"])
    texts = np.array([""] + list(done["texts"]), dtype=object)
    data = {}
    for name, kind in flows["columns"]:
        if kind == "id":
            data[name] = table.ids()[sections]
        elif kind == "keep":
            column = table.take(table.columns[table.names.index(name)])
            data[name] = pd.Series(column).iloc[sections].reset_index(drop=True)
        elif kind == "alternative":
            data[name] = np.array(names, dtype=object)[np.asarray(flows["alternative"])]
        elif kind == "year":
            year = np.asarray(flows["year"])
            data[name] = pd.arrays.IntegerArray(year.astype(np.int64), year < 0)
        elif kind == "vehicle":
            vehicles = np.array(flows["vehicles"], dtype=object)
            data[name] = vehicles[np.asarray(flows["vehicle"]) + 1]
        elif kind == "float64":
            data[name] = next(streams)
        else:
            data[name] = texts[np.asarray(flows["errors"])]
    frame = pd.DataFrame(data, copy=False)
    frame.index = table.labels[sections]
    return frame
