"""gux.cost_sections against gux-calc sections on the same file: the same columns in the
same order and every value bit for bit, on one thread and on all."""
import csv
import io
import sys

import numpy as np
import pandas as pd
import pytest

import gux
from conftest import bits, float32_of, run_calc, vehicle
from network import save_vehicles, sections_csv


def calc_sections(directory, vehicles, file, *options):
    status, out, err = run_calc("sections", file, *vehicles, *options, cwd=directory)
    assert status in (0, 1) and out, err
    rows = list(csv.reader(io.StringIO(out, newline="")))
    return rows[0], rows[1:]


MONEY = {"annual_cost", "baseline_annual_cost", "annual_saving", "pv_saving"}


def assert_same(frame, header, rows):
    """The frame holds gux-calc's lines: results and costs per 1000 vehicle-km as float32
    bit for bit, the money a year as float64 equal to the number written."""
    assert list(frame.columns) == header
    assert len(frame) == len(rows)
    results = header[2:-1]
    values = {name: frame[name].to_numpy() for name in results}
    for name in results:
        assert values[name].dtype == (np.float64 if name in MONEY else np.float32), name
    ids, vehicles, errors = (frame[c].to_numpy() for c in ("id", "vehicle", "error"))
    for k, row in enumerate(rows):
        assert (ids[k], vehicles[k], errors[k]) == (row[0], row[1], row[-1]), k
        for name, text in zip(results, row[2:-1]):
            value = values[name][k]
            if text == "":
                assert np.isnan(value), (k, name)
            elif name in MONEY:
                assert value == float(text), (k, name, text, value)
            else:
                assert bits(value) == bits(float32_of(text)), (k, name, text, value)


@pytest.fixture(scope="module")
def network(tmp_path_factory):
    directory = tmp_path_factory.mktemp("network")
    (directory / "roads.csv").write_bytes(sections_csv(3000).encode())
    (directory / "base.csv").write_bytes(sections_csv(3000, traffic=False, baseline=True).encode())
    (directory / "plain.csv").write_bytes(sections_csv(500, seed=3, traffic=False).encode())
    return directory, save_vehicles(directory)


def read_frame(name):
    return pd.read_csv(name, dtype={"id": str}, keep_default_na=False)


APPRAISAL = ["--baseline", "base.csv", "--discount-rate", "0.08", "--years", "20",
             "--traffic-growth", "0.02"]


@pytest.mark.parametrize("jobs", [1, 0], ids=["one thread", "every core"])
@pytest.mark.parametrize("file, options", [
    ("plain.csv", []),
    ("roads.csv", []),
    ("roads.csv", APPRAISAL),
], ids=["no traffic", "traffic", "baseline and present value"])
def test_a_network_costs_as_gux_calc_sections_costs_it(network, file, options, jobs, monkeypatch):
    directory, vehicles = network
    header, rows = calc_sections(directory, vehicles, file, *options)
    monkeypatch.chdir(directory)
    appraisal = {}
    if options:
        appraisal = dict(baseline=read_frame("base.csv"), discount_rate=0.08, years=20,
                         traffic_growth=0.02)
    frame = gux.cost_sections(read_frame(file), vehicles, jobs=jobs, **appraisal)
    assert_same(frame, header, rows)
    errors = set(frame["error"])
    assert "Error --> Division by zero (error 11)" in errors and len(errors) >= 4, errors


def test_chosen_results_from_a_dict_of_arrays(network, monkeypatch):
    directory, vehicles = network
    header, rows = calc_sections(directory, vehicles, "roads.csv", "--results", "13,2,70,1")
    monkeypatch.chdir(directory)
    frame = read_frame("roads.csv")
    arrays = {name: frame[name].to_numpy() for name in frame.columns}
    loaded = [gux.DataSet.load(name) for name in vehicles]
    costs = gux.cost_sections(arrays, loaded, results=[13, 2, 70, 1], jobs=3)
    assert_same(costs, header, rows)


def test_sections_the_costing_refuses(monkeypatch):
    car = vehicle(2)
    good = {"id": ["a", "b"], "V4": [3.0, 4.0]}
    for sections, words in [
        ({**good, "V2": [1, 1]}, "unknown column"),
        ({**good, "V5": [1, 1], "v5": [2, 2]}, "a second column for V5"),
        ({"id": ["a", "b"], "V4": [3.0, np.nan]}, "row 1"),
        ({"id": ["a", "b"], "V4": [3.0, 1e39]}, "row 1"),
        ({"id": ["a", "b", "c"], "V4": [3.0, 4, 5], "V8": [1, -np.inf, np.nan]},
         r'row 1 \(id "b"\), column V8: -inf is not a finite'),
        ({"V4": [3.0, np.nan]}, "the sections, row 1, column V4: nan is not"),
        (pd.DataFrame({"V4": [3.0, np.nan]}, index=["r7", "r8"]),
         "the sections, row r8, column V4: nan is not"),
        (pd.DataFrame({"id": [7, 9], "V4": [3.0, np.nan]}, index=["r7", "r8"]),
         r'the sections, row r8 \(id "9"\), column V4: nan is not'),
        ({"id": ["a", "b"], "V4": ["3", "rough"]}, "V4"),
        ({"id": ["a", "b"], "V4": [3.0]}, "V4"),
    ]:
        with pytest.raises(ValueError, match=words):
            gux.cost_sections(sections, [car])
    for baseline, words in [
        ({"id": ["a"], "V4": [5.0]},
         r'the sections, row 1 \(id "b"\), column id: the section "b" is not in the baseline'),
        ({"id": ["a", "b", "a"], "V4": [5.0, 6, 7]},
         r'the baseline, row 2 \(id "a"\), column id: a second section with the id "a" \(the first is on '
         r'row 0\)'),
        ({"id": ["a", "b", "c"], "V4": [5.0, 6, 7]},
         r'the baseline, row 2 \(id "c"\), column id: the section "c" is not among the sections'),
        ({"V4": [5.0, 6]}, "id column"),
        ({"id": ["a", "b"], "V4": [5.0, 0.5]}, r'the baseline, row 1 \(id "b"\), column V4: 0.5 is out of range'),
    ]:
        with pytest.raises(ValueError, match=words):
            gux.cost_sections(good, [car], baseline=baseline)
    with pytest.raises(ValueError, match=r'row 1 \(id "b"\), column V4: 0 is out of range'):
        gux.cost_sections({"id": ["a", "b"], "V4": [3.0, 0.0]}, [car])
    car.name = "cars/Car.GUX"
    with pytest.raises(ValueError, match=r'row 1 \(id "b"\), column length: -1 is out of range'):
        gux.cost_sections({**good, "length": [1.0, -1.0], "aadt.car": [5, 5]}, [car])
    with pytest.raises(ValueError, match="discount_rate needs baseline"):
        gux.cost_sections(good, [car], discount_rate=0.08, years=10)
    with pytest.raises(TypeError):
        gux.cost_sections(good, [42])
    with pytest.raises(ValueError, match="is not a result number from 1 to 72"):
        gux.cost_sections(good, [car], results=[73])
    with pytest.raises(ValueError, match=r"^jobs must be from 1 to 1024, or 0 for every core$"):
        gux.cost_sections(good, [car], jobs=-1)


def test_the_id_column_is_found_in_any_letter_case_and_vehicles_need_distinct_names():
    car = vehicle(2)
    lower = gux.cost_sections({"id": ["a", "b"], "V4": [3.0, 4.0]}, [car])
    upper = gux.cost_sections({" ID": ["a", "b"], "V4": [3.0, 4.0]}, [car],
                              baseline={"Id": ["b", "a"], "V4": [5.0, 6.0]})
    assert list(upper["id"]) == ["a", "b"]
    results = list(lower.columns[2:-1])
    assert (upper[results].to_numpy().view(np.uint32) ==
            lower[results].to_numpy().view(np.uint32)).all()
    truck = vehicle(8)
    car.name, truck.name = "fleet/TRUCK.GUX", "other/truck.gux"
    with pytest.raises(ValueError, match="have the same name TRUCK"):
        gux.cost_sections({"id": ["a"], "V4": [3.0], "length": [1.0], "aadt.truck": [9]},
                          [car, truck])


def test_the_id_is_the_index_without_an_id_column_and_sections_may_be_none():
    car = vehicle(2)
    frame = pd.DataFrame({"V4": [3.0, 8.0]}, index=[10, 20])
    costs = gux.cost_sections(frame, [car, vehicle(8)])
    assert list(costs["id"]) == [10, 10, 20, 20]
    alone = gux.cost_sections({"V4": np.array([3.0])}, car)
    assert bits(alone.iloc[0, 3]) == bits(costs.iloc[0, 3])
    empty = gux.cost_sections(pd.DataFrame({"id": [], "V4": []}), [car])
    assert len(empty) == 0 and list(empty.columns) == list(costs.columns)


@pytest.mark.parametrize("jobs", [1, 0], ids=["one thread", "every core"])
def test_the_costs_share_no_array_with_the_sections(jobs):
    frame = pd.DataFrame({"id": ["a", "b"], "V4": [3.0, 8.0]})
    costs = gux.cost_sections(frame, [vehicle(2)], jobs=jobs)
    frame["id"].to_numpy()[0] = "z"
    frame["V4"].to_numpy()[1] = 9.0
    assert list(costs["id"]) == ["a", "b"] and list(costs["error"]) == ["", ""]
    costs["id"].to_numpy()[1] = "y"
    assert list(frame["id"]) == ["z", "b"]


@pytest.mark.parametrize("jobs", [1, 0], ids=["one thread", "every core"])
def test_the_vehicle_and_error_columns_hold_their_texts_counted_once(jobs):
    # The costing sets these columns' items without the GIL and counts their references
    # after: a miscount shows in the texts' reference counts, and a refused or stopped
    # costing must leave none behind.
    car, truck = vehicle(2), vehicle(8)
    car.name, truck.name = "CAR.GUX", "TRUCK.GUX"
    rows = 700
    frame = pd.DataFrame({"id": [f"s{k}" for k in range(rows)], "V4": np.full(rows, 3.0)})
    before = sys.getrefcount("")
    costs = gux.cost_sections(frame, [car, truck], jobs=jobs)
    assert list(costs["vehicle"][:4]) == ["CAR.GUX", "TRUCK.GUX"] * 2
    for first in (0, 1):
        name = costs["vehicle"].iloc[first]
        assert sys.getrefcount(name) == rows + 2  # the column's items, `name`, the argument
    assert abs(sys.getrefcount("") - before - 2 * rows) < rows // 2
    del costs
    assert abs(sys.getrefcount("") - before) < rows // 2
    refused = frame.assign(V4=np.r_[np.full(rows - 1, 3.0), 99.0])
    with pytest.raises(ValueError, match="column V4: 99 is out of range"):
        gux.cost_sections(refused, [car, truck], jobs=jobs)
    assert abs(sys.getrefcount("") - before) < rows // 2


ROWS = 600_000  # pieces of the scan for values that are not finite: three a column


def _with(values, **cells):
    column = np.full(ROWS, 3.0)
    for row, value in cells.items():
        column[int(row[1:])] = value
    return column


@pytest.mark.parametrize("jobs", [1, 0], ids=["one thread", "every core"])
@pytest.mark.parametrize("columns, words", [
    ({"V4": _with(3, r500000=np.inf), "V8": _with(3, r10=np.nan)},
     "row 500000, column V4: inf is not a finite number"),
    ({"V4": _with(3), "V8": _with(3, r550000=np.nan, r300000=-np.inf)},
     "row 300000, column V8: -inf is not a finite number"),
    ({"V4": _with(3, r262144=1e40), "V8": pd.to_datetime(np.zeros(ROWS))},
     r"row 262144, column V4: 1e\+40 is not a finite number"),
    ({"V4": pd.to_datetime(np.zeros(ROWS)), "V8": _with(3, r0=np.nan)},
     "column V4: datetime64\\[ns\\] values are dates"),
], ids=["first column first", "first row first", "before a later column's type",
        "after an earlier column's type"])
def test_the_first_value_not_finite_is_refused_by_column_then_row(columns, words, jobs):
    with pytest.raises(ValueError, match=words):
        gux.cost_sections(pd.DataFrame(columns), [vehicle(2)], jobs=jobs)


def test_a_costing_in_memory_given_back_by_another_writes_every_value():
    # Arrays of 1 MiB or more are made in memory kept from the arrays of an earlier costing
    # that Python gave up: a value left unwritten would show the other costing's.
    car = vehicle(2)
    car.name = "CAR.GUX"
    rows = 140_000
    k = np.arange(rows)

    def sections(shift):
        return pd.DataFrame({"V4": (2 + (k + shift) % 9).astype(np.float32),
                             "length": (1 + k % 3).astype(np.float32),
                             "aadt.CAR": (100 + (k * 7 + shift) % 500).astype(np.float32)})

    first = gux.cost_sections(sections(0), car, vehicle_km=True)
    other = gux.cost_sections(sections(5), car, vehicle_km=True, results=range(1, 73))
    del other
    again = gux.cost_sections(sections(0), car, vehicle_km=True)
    pd.testing.assert_frame_equal(again, first, check_exact=True)


@pytest.mark.parametrize("labels", [
    pd.RangeIndex(10, 40, 3, name="road"), pd.RangeIndex(5), pd.Index([7, 3, 9] * 3 + [1]),
    pd.Index(list("abcdefghij"), name="key")], ids=["range", "plain range", "numbers", "texts"])
def test_the_index_repeats_each_row_label_for_each_vehicle(labels):
    frame = pd.DataFrame({"V4": np.linspace(2, 9, len(labels))}, index=labels)
    for jobs in (1, 0):
        costs = gux.cost_sections(frame, [vehicle(2), vehicle(8)], jobs=jobs)
        expected = labels.repeat(2)
        assert type(costs.index) is type(expected) and costs.index.dtype == expected.dtype
        assert costs.index.equals(expected) and costs.index.name == expected.name
    costs = gux.cost_sections({"V4": np.array([3.0, 4.0, 5.0])}, [vehicle(2)])
    assert type(costs.index) is type(pd.RangeIndex(3).repeat(1))
    assert costs.index.equals(pd.RangeIndex(3).repeat(1))


@pytest.mark.parametrize("jobs", [1, 0], ids=["one thread", "every core"])
def test_a_failure_beside_the_costing_reaches_the_caller_after_it(jobs):
    car = vehicle(2)
    table = [np.array([3.0, 8.0], dtype=np.float32)]

    def cost(meanwhile):
        return gux._gux._cost_sections(
            ["id", "V4"], table, 2, (pd.RangeIndex(2), None), [car], [car.name], gux._gux._SectionsOptions(),
            None, jobs, None, False, meanwhile)

    def fail(columns):
        given.append(columns)
        raise KeyError("beside")

    given = []
    with pytest.raises(KeyError, match="beside"):
        cost(fail)
    costed = cost(None)
    assert costed["singles"].shape == (13, 2) and given == [costed["columns"]]


# A frame or dict the module refuses before anything is costed, and its words: a column of
# values that are no numbers (a date would become its nanoseconds, a complex number its
# real part, True 1), arrays that do not hold one value a section, labels that are no names.
FRAME_REFUSALS = [
    (pd.DataFrame({"id": ["a"], "V4": pd.to_datetime(["2020-01-01"])}),
     "the sections, column V4: datetime64[ns] values are dates, not numbers"),
    (pd.DataFrame({"id": ["a"], "V4": [3.0], "length": pd.to_timedelta([3], unit="s")}),
     "the sections, column length: timedelta64[ns] values are time spans, not numbers"),
    (pd.DataFrame({"id": ["a"], "V4": [3 + 1j]}),
     "the sections, column V4: complex128 values are complex numbers, not numbers"),
    (pd.DataFrame({"id": ["a"], "V4": [3.0], "V8": [True]}),
     "the sections, column V8: bool values are true or false, not numbers"),
    (pd.DataFrame({"id": ["a"], "V4": [3.0], "V8": pd.array([True], dtype="boolean")}),
     "the sections, column V8: boolean values are true or false, not numbers"),
    ({"id": np.array(["a"]), "V4": np.array([3.0]), "V8": np.array([False])},
     "the sections, column V8: bool values are true or false, not numbers"),
    ({"V4": np.array([3.0, 4.0]), "id": np.array(["a", "b", "c"])},
     "the sections, column id: 3 values where column V4 has 2"),
    ({"id": np.array("a"), "V4": np.array([3.0])},
     "the sections, column id: a single value where an array of one value a section is "
     "expected"),
    ({"id": ["a"], "V4": [[3.0]]},
     "the sections, column V4: a 2-dimensional array where an array of one value a section is "
     "expected"),
    (pd.DataFrame([[3.0, 1.0]]),
     "the sections' columns, column 1: the label 0 is int, not a column name (id, length, "
     "aadt.NAME or V3 to V108 expected)"),
    ({"id": ["a"], "V2": [1.0]},
     "the sections' columns, column 2: unknown column \"V2\" (id, length, aadt.NAME or V3 to "
     "V108 expected)"),
    ({"V4": [3.0], 8: [1.0]},
     "the sections' columns, column 2: the label 8 is int, not a column name (id, length, "
     "aadt.NAME or V3 to V108 expected)"),
]


@pytest.mark.parametrize("sections, words", FRAME_REFUSALS)
def test_frames_that_are_not_sections_are_refused_in_the_modules_words(sections, words):
    car = vehicle(2)
    with pytest.raises(ValueError) as refused:
        gux.cost_sections(sections, [car])
    assert str(refused.value) == words
    # The same for the baseline.
    good = {"id": np.array(["a"]), "V4": np.array([3.0])}
    with pytest.raises(ValueError) as refused:
        gux.cost_sections(good, [car], baseline=sections)
    assert str(refused.value) == words.replace("the sections'", "the baseline's").replace(
        "the sections", "the baseline")
