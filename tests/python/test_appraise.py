"""gux.appraise against gux-calc appraise on the shipped example: the same columns in the same
order and every value as gux-calc writes it, on one thread and on all, the lines and the
cash flows; and the refusals of options, ids and cells."""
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
    assert_lines_are(frame, header, rows)


def assert_lines_are(frame, header, rows):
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


def calc_cash_flows(tmp_path, alternative_files):
    """gux-calc appraise --cash-flows's header and rows, the vehicles named as VEHICLES, and
    its lines'."""
    named = [word for name, path in alternative_files.items()
             for word in ("--alternative", f"{name}={path}")]
    status, out, err = run_calc(
        "appraise", "--base", "base.csv", *named, "--discount-rate", "0.12", "--years", "15",
        "--traffic-growth", "0.03", "--traffic-growth", "truck=0.05", "--keep", "road",
        "--cash-flows", str(tmp_path / "flows.csv"), *VEHICLES, cwd=EXAMPLE)
    assert status in (0, 1), err
    rows = list(csv.reader(io.StringIO((tmp_path / "flows.csv").read_bytes().decode(),
                                       newline="")))
    lines = list(csv.reader(io.StringIO(out, newline="")))
    return rows[0], rows[1:], lines[0], lines[1:]


def assert_cash_flows_are(frame, header, rows, labels):
    assert list(frame.columns) == header
    assert len(frame) == len(rows)
    assert list(frame.index) == labels
    for name in header:
        texts = [row[header.index(name)] for row in rows]
        values = frame[name]
        if name in TEXT | {"vehicle"}:
            assert values.dtype == object and list(values) == texts, name
            continue
        assert values.dtype == ("Int64" if name == "year" else np.float64), name
        for k, text in enumerate(texts):
            if text == "":
                assert pd.isna(values.iloc[k]), (name, k)
            else:
                assert values.iloc[k] == float(text), (name, k, values.iloc[k], text)


# A reconstruction of R1-02 without a drag coefficient: a division by zero in its first year,
# which the cash flows show as one line with the error.
REFUSED = "id,V4,capital,V32\nR1-01,2,900000,0.85\nR1-02,2,1500000,0\nR2-01,2,900000,0.85\n" \
          "R2-02,2,900000,0.85\n"


# Costs whose nearest float gux-calc writes in full (149999992832, not 1.5e+11).
COSTLY = "id,capital\nR1-01,1.5e11\nR1-02,2.5e11\nR2-01,3.5e11\nR2-02,4.5e11\n"


@pytest.mark.parametrize("jobs,refused,costly", [(1, False, False), (0, False, False),
                                                 (0, True, False), (0, False, True)])
def test_cash_flows_equal_gux_calc_appraise_cash_flows(tmp_path, jobs, refused, costly):
    files = {"overlay": "overlay.csv", "reconstruct": "reconstruct.csv"}
    for name, text, chosen in (("refused", REFUSED, refused), ("costly", COSTLY, costly)):
        if chosen:
            (tmp_path / f"{name}.csv").write_text(text)
            files["reconstruct"] = str(tmp_path / f"{name}.csv")
    header, rows, line_header, lines = calc_cash_flows(tmp_path, files)
    given = {name: pd.read_csv(EXAMPLE / path, dtype={"id": str})
             for name, path in files.items()}
    done = gux.appraise(read("base.csv"), VEHICLES, given, discount_rate=0.12, years=15,
                        traffic_growth=(0.03, {"truck": 0.05}), keep=["road"], jobs=jobs,
                        cash_flows=True)
    assert isinstance(done, gux.Appraisal) and done.summary is None
    # Per alternative: year 0, then 15 years of a line per vehicle and one for all; the
    # refused one has its error line alone.
    counts = [[46, 46], [46, 1 if refused else 46], [46, 46], [46, 46]]
    assert sum(row[-1] != "" for row in rows) == refused
    labels = [k for k, section in enumerate(counts) for _ in range(sum(section))]
    assert_cash_flows_are(done.cash_flows, header, rows, labels)
    assert_lines_are(done.lines, line_header, lines)
    assert list(done.lines["npv"].isna()) == [False, False, False, refused] + [False] * 4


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


def test_dask_appraise_equals_appraise_whatever_the_partitions(tmp_path):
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
    grown = got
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
    # The cash flows of the parts are gux-calc's, with the lines and documents or without.
    header, rows, _, _ = calc_cash_flows(tmp_path, {"overlay": "overlay.csv",
                                                    "reconstruct": "reconstruct.csv"})
    labels = [k for k in range(4) for _ in range(2 * 46)]
    for summary in (False, True):
        done = gux.dask.appraise(dd.from_pandas(base, npartitions=3), VEHICLES,
                                 {"overlay": read("overlay.csv"),
                                  "reconstruct": dd.from_pandas(read("reconstruct.csv"),
                                                                npartitions=2)},
                                 discount_rate=0.12, years=15,
                                 traffic_growth=(0.03, {"truck": 0.05}), keep=["road"],
                                 summary=summary, cash_flows=True)
        assert len(done) == 2 + summary
        assert done[-1].npartitions == 3
        with dask.config.set(scheduler="synchronous"):
            got = dask.compute(*done)
        pd.testing.assert_frame_equal(got[0], grown)
        assert_cash_flows_are(got[-1], header, rows, labels)
        if summary:
            assert got[1].programme is None and len(got[1].summary) == 2
    # A section missing from an alternative is refused before anything is appraised.
    with pytest.raises(ValueError, match="R1-01"):
        gux.dask.appraise(dd.from_pandas(base, npartitions=2), VEHICLES,
                          {"overlay": read("overlay.csv").iloc[1:]}, discount_rate=0.12,
                          years=15, keep=["road"])


# A capital beyond single precision for R1-01's reconstruction, a length and traffic whose
# user benefits are beyond it for R2-01's.
BEYOND_FLOAT = "id,capital,length,aadt.car\nR1-01,4e38,4.2,3300\nR1-02,4100000,5.9,3100\n" \
               "R2-01,900000,1e30,1e10\nR2-02,900000,3.1,2000\n"


def test_money_beyond_single_precision_is_an_error_line_alike_in_gux_calc_pandas_and_dask(
        tmp_path):
    dd = pytest.importorskip("dask.dataframe")
    import dask
    import gux.dask

    (tmp_path / "beyond.csv").write_text(BEYOND_FLOAT)
    status, out, err = run_calc(
        "appraise", "--base", "base.csv", "--alternative", "overlay=overlay.csv",
        "--alternative", f"reconstruct={tmp_path / 'beyond.csv'}", "--discount-rate", "0.12",
        "--years", "15", "--keep", "road", "--summary", str(tmp_path / "network.csv"), "car",
        "truck", cwd=EXAMPLE)
    assert (status, err) == (1, "gux-calc: 2 of 8 appraisals failed (see the error column)\n")
    rows = list(csv.reader(io.StringIO(out, newline="")))
    header, rows = rows[0], rows[1:]
    errors = [row[header.index("error")] for row in rows
              if row[header.index("alternative")] == "reconstruct"]
    assert errors[0] == "pv_capital: Error --> Overflow (error 6)"
    assert errors[2] == "pv_user_benefit: Error --> Overflow (error 6)"
    given = {"overlay": read("overlay.csv"), "reconstruct": pd.read_csv(tmp_path / "beyond.csv",
                                                                         dtype={"id": str})}
    options = dict(discount_rate=0.12, years=15, keep=["road"], summary=True)
    done = gux.appraise(read("base.csv"), VEHICLES, given, **options)
    assert_lines_are(done.lines, header, rows)
    summary = gux.appraisal._document((tmp_path / "network.csv").read_bytes().decode(),
                                      {"alternative": str, "error": str})
    pd.testing.assert_frame_equal(done.summary, summary)
    assert list(summary["sections_failed"]) == [0, 2]
    lines, documents = gux.dask.appraise(dd.from_pandas(read("base.csv"), npartitions=3),
                                         VEHICLES, given, **options)
    with dask.config.set(scheduler="synchronous"):
        got_lines, got = dask.compute(lines, documents)
    pd.testing.assert_frame_equal(got_lines, done.lines)
    pd.testing.assert_frame_equal(got.summary, summary)
