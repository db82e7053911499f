"""gux.appraise against gux-calc appraise on the shipped example: the same columns in the same
order and every value as gux-calc writes it, on one thread and on all; and the refusals of
options, ids and cells."""
import csv
import io

import numpy as np
import pandas as pd
import pytest

import gux
from conftest import SOURCE_DIR, run_calc

EXAMPLE = SOURCE_DIR / "examples" / "appraisal"
VEHICLES = [str(EXAMPLE / "car.GUX"), str(EXAMPLE / "truck.GUX")]
TEXT = {"id", "road", "alternative", "best", "error"}


def read(name):
    return pd.read_csv(EXAMPLE / name, dtype={"id": str, "road": str})


def alternatives():
    return {"overlay": read("overlay.csv"), "reconstruct": read("reconstruct.csv")}


def calc_lines():
    status, out, err = run_calc(
        "appraise", "--base", "base.csv", "--alternative", "overlay=overlay.csv",
        "--alternative", "reconstruct=reconstruct.csv", "--discount-rate", "0.12", "--years",
        "15", "--traffic-growth", "0.03", "--traffic-growth", "truck=0.05", "--keep", "road",
        "car", "truck", cwd=EXAMPLE)
    assert status == 0, err
    rows = list(csv.reader(io.StringIO(out, newline="")))
    return rows[0], rows[1:]


@pytest.mark.parametrize("jobs", [1, 0])
def test_appraise_equals_gux_calc_appraise(jobs):
    header, rows = calc_lines()
    frame = gux.appraise(read("base.csv"), VEHICLES, alternatives(), discount_rate=0.12,
                         years=15, traffic_growth=(0.03, {"truck": 0.05}), keep=["road"],
                         jobs=jobs)
    assert list(frame.columns) == header
    assert len(frame) == len(rows) == 8
    assert list(frame.index) == [0, 0, 1, 1, 2, 2, 3, 3]  # the base's labels, alternatives inner
    for name in header:
        values = frame[name].to_numpy()
        if name in TEXT:
            assert list(values) == [row[header.index(name)] for row in rows], name
            continue
        assert values.dtype == np.float64, name
        for k, row in enumerate(rows):
            text = row[header.index(name)]
            if text == "":
                assert np.isnan(values[k]), (name, k)
            else:
                assert values[k] == float(text), (name, k, values[k], text)


def test_summary_and_programme_are_gux_calcs(tmp_path):
    status, _, err = run_calc(
        "appraise", "--base", "base.csv", "--alternative", "overlay=overlay.csv",
        "--alternative", "reconstruct=reconstruct.csv", "--discount-rate", "0.12", "--years",
        "15", "--traffic-growth", "0.03", "--traffic-growth", "truck=0.05", "--keep", "road",
        "--summary", str(tmp_path / "network.csv"), "--budget", "7e6", "--programme",
        str(tmp_path / "works.csv"), "car", "truck", cwd=EXAMPLE)
    assert status == 0, err
    done = gux.appraise(read("base.csv"), VEHICLES, alternatives(), discount_rate=0.12,
                        years=15, traffic_growth=(0.03, {"truck": 0.05}), keep=["road"],
                        budget=7e6, jobs=0)
    assert isinstance(done, gux.Appraisal)
    for got, name in ((done.summary, "network.csv"), (done.programme, "works.csv")):
        pd.testing.assert_frame_equal(got, gux.appraisal._document(
            (tmp_path / name).read_bytes().decode(), {c: str for c in ("id", "alternative", "error")
                                                        if c in got.columns}))
    assert list(done.programme["alternative"]) == ["overlay", "reconstruct", "overlay", "overlay"]
    assert done.summary["npv"].iloc[-1] == 38329400
    assert gux.appraise(read("base.csv"), VEHICLES, alternatives(), discount_rate=0.12,
                        years=15, keep=["road"], summary=True).programme is None


def test_refusals_name_the_option_the_frame_the_row_and_the_column():
    base = read("base.csv")
    cases = [
        (dict(alternatives={"base": read("overlay.csv")}),
         "alternative: base is the name of the base, not of an alternative"),
        (dict(discount_rate=8), "discount_rate is a fraction: 0.08 for 8 %"),
        (dict(years=2.5), "years must be a whole number of years from 1 to 1000"),
        (dict(traffic_growth={"car": 2}), "traffic_growth is a fraction: 0.02 for 2 %"),
        (dict(budget=-1), "budget is 0 or more"),
        (dict(alternatives={"overlay": read("overlay.csv").assign(capital=-5.0)}),
         "the alternative overlay, row 0 (id \"R1-01\"), column capital: -5.0 is out of range: a "
         "capital cost is 0 or more."),
        # The id rule in gux-calc appraise's words.
        (dict(alternatives={"overlay": read("overlay.csv").iloc[1:]}),
         "the base, row 0 (id \"R1-01\"), column id: the section \"R1-01\" is not in the "
         "alternative overlay"),
        (dict(alternatives={"overlay": read("overlay.csv").assign(id="R1-01")}),
         "the alternative overlay, row 1 (id \"R1-01\"), column id: a second section with the "
         "id \"R1-01\" (the first is on row 0)"),
        (dict(alternatives={"overlay": read("overlay.csv").replace({"id": {"R2-02": "X"}})}),
         "the alternative overlay, row 3 (id \"X\"), column id: the section \"X\" is not in the "
         "base"),
    ]
    for change, message in cases:
        arguments = dict(alternatives=alternatives(), discount_rate=0.12, years=15, keep=["road"])
        arguments.update(change)
        with pytest.raises(ValueError) as refused:
            gux.appraise(base, VEHICLES, **arguments)
        assert message in str(refused.value), str(refused.value)


def test_dask_appraise_equals_appraise_whatever_the_partitions():
    dd = pytest.importorskip("dask.dataframe")
    import dask
    import gux.dask

    base = read("base.csv")
    whole = gux.appraise(base, VEHICLES, alternatives(), discount_rate=0.12, years=15,
                         traffic_growth=(0.03, {"truck": 0.05}), keep=["road"])
    parted = gux.dask.appraise(dd.from_pandas(base, npartitions=3), VEHICLES,
                               {"overlay": read("overlay.csv"),
                                "reconstruct": dd.from_pandas(read("reconstruct.csv"),
                                                              npartitions=2)},
                               discount_rate=0.12, years=15,
                               traffic_growth=(0.03, {"truck": 0.05}), keep=["road"])
    with dask.config.set(scheduler="synchronous"):
        got = parted.compute()
    pd.testing.assert_frame_equal(got, whole)
    # The summary and the programme of the parts are those of the whole, bit for bit.
    whole = gux.appraise(base, VEHICLES, alternatives(), discount_rate=0.12, years=15,
                         keep=["road"], budget=7e6)
    lines, documents = gux.dask.appraise(dd.from_pandas(base, npartitions=3), VEHICLES,
                                         alternatives(), discount_rate=0.12, years=15,
                                         keep=["road"], budget=7e6)
    with dask.config.set(scheduler="synchronous"):
        got_lines, got = dask.compute(lines, documents)
    pd.testing.assert_frame_equal(got_lines, whole.lines)
    pd.testing.assert_frame_equal(got.summary, whole.summary)
    pd.testing.assert_frame_equal(got.programme, whole.programme)
    # A section missing from an alternative is refused before anything is appraised.
    with pytest.raises(ValueError, match="R1-01"):
        gux.dask.appraise(dd.from_pandas(base, npartitions=2), VEHICLES,
                          {"overlay": read("overlay.csv").iloc[1:]}, discount_rate=0.12,
                          years=15, keep=["road"])
