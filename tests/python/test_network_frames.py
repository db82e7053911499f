"""The frames of the network job against gux-calc sections: each input row's label on its
lines, one dtype a column, result names in every language or labels when asked, attribute
columns kept (a GeoDataFrame's geometry too, and WKT text through Dask), and the totals of
a pandas frame equal to --summary."""
import csv
import io
from pathlib import Path

import dask
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest

import gux
import gux.dask
from conftest import BUILD_DIR, run_calc, vehicle

ROADS = ("id,road,V4,length,aadt.truck,aadt.car,capital,growth.truck\r\n"
         "a,\"Main St, north\",3,1.5,400,900,1e6,0.03\r\n"
         "b,Ring road,8,0.25,120,2000,2e6,0.03\r\n")


@pytest.fixture
def network(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "roads.csv").write_bytes(ROADS.encode())
    (tmp_path / "base.csv").write_bytes(b"id,V4\r\nb,12\r\na,5\r\n")
    vehicle(8).save(tmp_path / "truck.GUX")
    sections = pd.read_csv("roads.csv", dtype={"id": str}, keep_default_na=False)
    sections.index = ["r1", "r2"]
    return sections


def calc_lines(*options):
    status, out, err = run_calc("sections", *options, "roads.csv", "truck.GUX", cwd=".")
    assert status == 0, err
    rows = list(csv.reader(io.StringIO(out, newline="")))
    return rows[0], rows[1:]


def test_lines_carry_their_rows_label_one_dtype_a_column_and_the_kept_columns(network):
    header, rows = calc_lines("--keep", "road", "--baseline", "base.csv")
    costs = gux.cost_sections(network, ["truck.GUX"], keep=["road"],
                              baseline=pd.read_csv("base.csv", dtype={"id": str}))
    assert list(costs.columns) == header
    assert header[:4] == ["id", "road", "vehicle", "R12"]
    assert list(costs.index) == ["r1", "r2"]
    assert list(costs["road"]) == [row[1] for row in rows] == ["Main St, north", "Ring road"]
    dtypes = {name: str(dtype) for name, dtype in costs.dtypes.items()}
    assert dtypes["R13"] == dtypes["saving"] == dtypes["baseline_R13"] == "float32"
    assert dtypes["annual_cost"] == dtypes["annual_saving"] == "float64"
    assert "int64" not in dtypes.values()
    # The money a year is the number gux-calc writes, read as a double.
    column = header.index("annual_saving")
    assert list(costs["annual_saving"]) == [float(row[column]) for row in rows]
    joined = costs.join(network, rsuffix="_section")
    assert list(joined["length"]) == [1.5, 0.25]


def test_results_are_named_alike_in_every_language_and_labelled_when_asked(network):
    network = network.drop(columns="road")
    # The French labels, found in the current directory first.
    Path("GUX.FR").write_bytes((BUILD_DIR / "GUX.FR").read_bytes())
    plain = gux.cost_sections(network, ["truck.GUX"], results=[13])
    french = gux.cost_sections(network, ["truck.GUX"], results=[13], language="FR")
    assert list(plain.columns) == list(french.columns) == ["id", "vehicle", "R13", "annual_cost",
                                                            "error"]
    header, _ = calc_lines("--results", "13", "--labels", "--keep", "road")
    del header[1]  # the kept road
    labelled = gux.cost_sections(network, ["truck.GUX"], results=[13], labels=True)
    assert list(labelled.columns) == header
    assert header[2] == "R(13) Total cost (per 1000 vehicle-km)"


def test_a_geodataframe_keeps_its_geometry(network):
    geopandas = pytest.importorskip("geopandas")
    from shapely.geometry import LineString
    roads = geopandas.GeoDataFrame(network.drop(columns="road"), geometry=[LineString([(0, 0), (1, 1)]),
                                                      LineString([(1, 1), (2, 0)])],
                                   crs="EPSG:4326")
    costs = gux.cost_sections(roads, ["truck.GUX", vehicle(2)], keep=["geometry"])
    assert isinstance(costs, geopandas.GeoDataFrame)
    assert costs.crs == roads.crs
    assert list(costs.columns[:3]) == ["id", "geometry", "vehicle"]
    assert [g.wkt for g in costs.geometry] == [roads.geometry[0].wkt] * 2 + [roads.geometry[1].wkt] * 2


def test_a_kept_column_is_found_by_the_header_rule(network):
    network = network.rename(columns={"road": " Road "})
    costs = gux.cost_sections(network, ["truck.GUX"], keep=["road"])
    assert list(costs.columns[:3]) == ["id", "Road", "vehicle"]
    assert list(costs["Road"]) == ["Main St, north", "Ring road"]


def test_dask_keeps_wkt_text(network):
    network = network.assign(wkt=["LINESTRING (0 0, 1 1)", "LINESTRING (1 1, 2 0)"])
    sections = dd.from_pandas(network, npartitions=2)
    costs = gux.dask.cost_network(sections, ["truck.GUX"], keep=["wkt", "road"]).compute()
    assert list(costs["wkt"]) == list(network["wkt"])
    assert list(costs.index) == ["r1", "r2"]
    # The totals need the vehicle-km: said at once, not when computed.
    with pytest.raises(ValueError, match="vehicle_km=True"):
        gux.dask.network_totals(gux.dask.cost_network(sections, ["truck.GUX"], keep=["wkt", "road"]))


def test_the_totals_of_a_pandas_frame_are_the_summarys(network):
    status, _, err = run_calc("sections", "--keep", "road", "--baseline", "base.csv",
                              "--discount-rate", "0.08",
                              "--years", "20", "--summary", "summary.csv", "roads.csv",
                              "truck.GUX", vehicle_file(), cwd=".")
    assert status == 0, err
    summary = pd.read_csv("summary.csv", index_col="vehicle")
    costs = gux.cost_sections(network, ["truck.GUX", vehicle_file()], vehicle_km=True, keep="road",
                              baseline=pd.read_csv("base.csv", dtype={"id": str}),
                              discount_rate=0.08, years=20)
    totals = gux.network_totals(costs)
    assert list(totals.index) == list(summary.index)
    assert list(totals.columns) == list(summary.columns)
    for column in summary.columns:
        assert list(totals[column]) == list(summary[column]), column
    with pytest.raises(ValueError, match="vehicle_km=True"):
        gux.network_totals(gux.cost_sections(network, ["truck.GUX"], keep="road"))


def vehicle_file():
    vehicle(2).save("car.GUX")
    return "car.GUX"


# far: an annual cost beyond single precision; huge: its present value beyond it.
BEYOND_FLOAT = ("id,V4,length,aadt.truck\r\nfar,3,3e38,3e38\r\nhuge,3,1e6,10000\r\n"
                "b,3,2,500\r\n")
PRESENT_VALUE = {"discount_rate": 0.08, "years": 1000, "traffic_growth": 0.15}


def test_values_beyond_single_precision_fail_alike_in_gux_calc_pandas_and_dask(tmp_path,
                                                                               monkeypatch):
    monkeypatch.chdir(tmp_path)
    Path("roads.csv").write_bytes(BEYOND_FLOAT.encode())
    Path("base.csv").write_bytes(b"id,V4\r\nfar,6\r\nhuge,6\r\nb,6\r\n")
    vehicle(8).save("truck.GUX")
    words = [w for name, value in PRESENT_VALUE.items()
             for w in ("--" + name.replace("_", "-"), str(value))]
    status, out, err = run_calc("sections", "--results", "13", "--baseline", "base.csv", *words,
                                "--summary", "summary.csv", "roads.csv", "truck.GUX", cwd=".")
    assert (status, err) == (1, "gux-calc: 2 of 3 section runs failed (see the error column)\n")
    rows = list(csv.reader(io.StringIO(out, newline="")))
    header, lines = rows[0], {row[0]: dict(zip(rows[0], row)) for row in rows[1:]}
    values = header[2:-1]
    savings = ["baseline_R13", "saving", "baseline_annual_cost", "annual_saving", "pv_saving"]
    # A failed run, counted in sections_failed; a saving that failed, in savings_failed.
    assert lines["far"]["error"] == "annual_cost: Error --> Overflow (error 6)"
    assert [lines["far"][c] for c in values] == [""] * len(values)
    assert lines["huge"]["error"] == "pv_saving: Error --> Overflow (error 6)"
    assert [lines["huge"][c] for c in savings] == [""] * len(savings)
    assert lines["huge"]["annual_cost"] != "" and lines["b"]["error"] == ""
    summary = pd.read_csv("summary.csv", index_col="vehicle")
    counts = ["sections_costed", "sections_failed", "runs_failed", "savings_failed"]
    assert list(summary.loc["all", counts]) == [2, 1, 1, 1]

    sections = pd.read_csv("roads.csv", dtype={"id": str})
    baseline = pd.read_csv("base.csv", dtype={"id": str})
    options = dict(results=[13], baseline=baseline, vehicle_km=True, **PRESENT_VALUE)
    frames = {"pandas": gux.cost_sections(sections, ["truck.GUX"], **options),
              "dask": gux.dask.cost_network(dd.from_pandas(sections, npartitions=2),
                                            ["truck.GUX"], **options).compute()}
    for name, costs in frames.items():
        for k, row in enumerate(rows[1:]):
            line = lines[row[0]]
            assert costs["error"].iloc[k] == line["error"], name
            for c in values:
                got, text = costs[c].iloc[k], line[c]
                written = np.nan if text == "" else costs[c].dtype.type(text)
                assert got == written or np.isnan(got) and np.isnan(written), (name, c)
        totals = gux.network_totals(costs)
        for column in summary.columns:
            assert list(totals[column]) == list(summary[column]), (name, column)


def test_dask_refuses_a_partition_whose_columns_are_not_the_frames():
    car = vehicle(2)
    declared = pd.DataFrame({"id": ["a"], "V4": [3.0]})
    for second, columns in [(pd.DataFrame({"id": ["b"], "V4": [4.0], "V8": [50.0]}), "id, V4, V8"),
                            (pd.DataFrame({"V4": [4.0], "id": ["c"]}), "V4, id")]:
        sections = dd.from_delayed([dask.delayed(declared), dask.delayed(second)],
                                   meta=declared.iloc[:0], verify_meta=False)
        with pytest.raises(ValueError) as refused:
            gux.dask.cost_network(sections, [car]).compute()
        assert str(refused.value) == (f"the sections, partition 1: its columns {columns} are not "
                                      "the frame's id, V4")
