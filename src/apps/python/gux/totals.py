"""The network's totals of a costing's lines, as gux-calc sections --summary writes them:
the C++ code sums and counts; this module hands it the frame's columns."""
import numpy as np
import pandas as pd

from . import _gux

_SAVINGS = ("annual_saving", "pv_saving")


def check_columns(costs):
    """A ValueError when the lines lack what the totals are made of."""
    if "vehicle_km" not in costs.columns or "annual_cost" not in costs.columns:
        raise ValueError("the totals need the lines of cost_sections(..., vehicle_km=True) on "
                         "sections with a length and each vehicle's aadt column")


def totals_parts(costs):
    """The exact partial totals of some lines: their vehicles in the order met, and the
    parts of each vehicle's totals and of all. Parts of several frames add up exactly."""
    check_columns(costs)
    codes, names = pd.factorize(costs["vehicle"])
    labels = costs.index.to_numpy()
    starts = np.ones(len(costs), dtype=bool)
    if len(costs) > 1:
        # A section's runs are together, its vehicles in order: a new label or a vehicle
        # met again starts the next one (ids may repeat, so they cannot tell).
        starts[1:] = (labels[1:] != labels[:-1]) | (codes[1:] <= codes[:-1])
    column = {name: np.asarray(costs[name], dtype=np.float32) for name in _SAVINGS
              if name in costs.columns}
    annual_cost = np.asarray(costs["annual_cost"], dtype=np.float32)
    parts = _gux._totals_parts(codes, starts, np.isfinite(annual_cost),
                               (costs["error"] == "").to_numpy(),
                               np.asarray(costs["vehicle_km"], dtype=np.float64), annual_cost,
                               column.get("annual_saving"), column.get("pv_saving"), len(names))
    return list(names), list(parts), tuple(name in costs.columns for name in _SAVINGS)


def totals_frame(partials):
    """The totals of partial totals (totals_parts of each piece), in the pieces' order."""
    names, lines, savings = [], {}, (False, False)
    alls = []
    for piece_names, parts, piece_savings in partials:
        savings = tuple(a or b for a, b in zip(savings, piece_savings))
        for name, part in zip(piece_names, parts):
            if name not in lines:
                names.append(name)
                lines[name] = []
            lines[name].append(part)
        alls.append(parts[-1])
    merged = [_gux._merged_parts(lines[name]) for name in names] + [_gux._merged_parts(alls)]
    table = pd.DataFrame(_gux._totals_table(merged, *savings), index=names + ["all"])
    table.index.name = "vehicle"
    return table


def network_totals(costs):
    """The network's totals of cost_sections' lines (with vehicle_km=True): for each
    vehicle and for all, the vehicle-km a year, the annual cost, the cost per 1000
    vehicle-km, the sections (on all: sections whose every run was costed) and runs
    costed and failed (the failed left out of the sums), and with a baseline the savings
    that failed, the annual saving and its present value; each total summed exactly and
    written as gux-calc writes it."""
    return totals_frame([totals_parts(costs)])
