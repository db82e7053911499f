"""Vehicle operating costs from Python: data sets, the cost model and the costing of road
networks, on the same code as the programs gux and gux-calc.

    import gux
    truck = gux.DataSet.load("truck.GUX")
    results = gux.compute(truck)              # {1: 0.0, 2: 351.2, ..., 72: 0.0}
    costs = gux.cost_sections(frame, [truck])  # a DataFrame, one row per section and vehicle
    totals = gux.network_totals(gux.cost_sections(frame, [truck], vehicle_km=True))
    figures = gux.appraise(base, [truck], {"overlay": works}, discount_rate=0.12, years=20)

gux.dask.cost_network does the same on a Dask DataFrame, on any Dask scheduler.
"""
from .appraisal import Appraisal, appraise
from .errors import Error, Failure, FileNotFoundFailure, PermissionFailure, Refusal
from ._gux import DataSet, compute
from .labels import result_labels
from .sections import cost_sections, default_results
from .totals import network_totals

__all__ = [
    "Appraisal",
    "DataSet",
    "Error",
    "Failure",
    "FileNotFoundFailure",
    "PermissionFailure",
    "Refusal",
    "appraise",
    "compute",
    "cost_sections",
    "default_results",
    "network_totals",
    "result_labels",
]
