"""The tables' numbers as gux-calc writes them for scripts, read as the README says: every
number column one dtype whatever the data, equal bit for bit to the JSON's numbers."""
import io
import json
from collections import defaultdict

import numpy as np
import pandas as pd
import pytest

from conftest import SOURCE_DIR, bits, run_calc

FIXTURES = SOURCE_DIR / "tests" / "layouts" / "fixtures"

# The README's dtypes for the csv of the tables, the chart and the matrix.
DTYPES = defaultdict(lambda: "float32", file=str, result=str, chart="int64", matrix="int64",
                     step="int64", row="int64", column="int64")

TABLES = {
    "roughness": (["roughness", "road.GUX"], "rows"),
    "coefficients": (["coefficients", "road.GUX"], "rows"),
    "fleet": (["fleet", "road.GUX", "truck.GUX=100", "truck.GUX=50"], "vehicles"),
    # x runs 2, 4, 6 and the change of the comparison row is 0: whole numbers the csv
    # writes without a point.
    "sensitivity": (["sensitivity", "road.GUX", "--variable", "1", "--min", "2", "--max", "6",
                     "--interval", "2", "--compare", "4"], "rows"),
}


@pytest.fixture
def calc_dir(tmp_path):
    for name in ("road.GUX", "truck.GUX"):
        (tmp_path / name).write_bytes((FIXTURES / name).read_bytes())
    return tmp_path


def output(cwd, *args):
    status, out, err = run_calc(*args, cwd=cwd)
    assert status == 0, err
    return out


@pytest.mark.parametrize("table", TABLES)
def test_a_tables_csv_reads_with_one_dtype_a_column_and_the_numbers_of_its_json(table, calc_dir):
    args, rows = TABLES[table]
    frame = pd.read_csv(io.StringIO(output(calc_dir, *args, "--format", "csv")), dtype=DTYPES)
    numbers = [c for c in frame.columns if c != "file"]
    assert all(frame[c].dtype == np.float32 for c in numbers), frame.dtypes
    document = json.loads(output(calc_dir, *args, "--format", "json"))
    expected = document[rows] + ([document["total"]] if table == "fleet" else [])
    assert len(frame) == len(expected)
    for n, row in enumerate(expected):
        for c in numbers:
            if row[c] is None:
                assert np.isnan(frame[c][n]), (c, n)
            else:
                assert bits(frame[c][n]) == bits(row[c]), (c, n)


@pytest.mark.parametrize("command", ["chart", "matrix"])
def test_the_charts_and_matrices_csv_read_with_the_same_dtypes(command, calc_dir):
    args = (["chart", "road.GUX", "--variable", "1:2:12"] if command == "chart" else
            ["matrix", "road.GUX", "--columns", "1:2:16", "--rows", "2:0:7"])
    frame = pd.read_csv(io.StringIO(output(calc_dir, *args, "--format", "csv")), dtype=DTYPES)
    kinds = {c: str(t) for c, t in frame.dtypes.items()}
    assert kinds.pop("result") == "object" and frame["result"][0] == "R2"
    assert {t for c, t in kinds.items() if c in DTYPES} == {"int64"}
    assert {t for c, t in kinds.items() if c not in DTYPES} == {"float32"}
