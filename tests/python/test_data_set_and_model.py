"""gux.DataSet and gux.compute against the programs: the results of gux-calc bit for bit,
the same failures and refusals, and data files byte for byte as the program writes them."""
import errno
import os
import pickle
import re
import subprocess

import numpy as np
import pytest

import gux
from conftest import GUX_PROGRAM, SOURCE_DIR, bits, calc_results, run_calc, vehicle

DATA_FILES = SOURCE_DIR / "fuzz" / "corpus" / "data_file"
FIXTURES = SOURCE_DIR / "tests" / "layouts" / "fixtures"


@pytest.mark.parametrize("data_set", [
    vehicle(1),
    vehicle(5, V4=9, V5=7, V6=0, V7=80, V10=3000),
    vehicle(8, V3=0, V4=14, V8=600),
    vehicle(10, V4=1, V5=0, V6=6, V102=1, V103=35),
    vehicle(2, V11=1, V54=0.5, V56=1),
], ids=["small car", "bus uphill", "truck unpaved", "articulated fixed speed", "car options"])
def test_the_72_results_equal_gux_calc_bit_for_bit(data_set, tmp_path):
    data_set.save(tmp_path / "SET.GUX")
    expected = calc_results("SET.GUX", tmp_path)
    results = gux.compute(gux.DataSet.load(str(tmp_path / "SET.GUX")))
    assert sorted(results) == list(range(1, 73))
    assert {i: bits(v) for i, v in results.items()} == {i: bits(v) for i, v in expected.items()}
    assert results[13] > 0


def error_code(stderr):
    found = re.search(r"\(error (\d+)\)", stderr)
    assert found, stderr
    return int(found.group(1))


@pytest.mark.parametrize("inputs", [{"V32": 0}, {"V33": 0}, {"V86": 0}, {"V29": 0},
                                    {"V63": 3e38, "V71": 3e38}],
                         ids=["no drag coefficient", "no frontal area", "no dispersion",
                              "no power", "overflowing prices"])
def test_a_failing_model_raises_the_code_gux_calc_reports(inputs, tmp_path):
    data_set = vehicle(8, **inputs)
    data_set.save(tmp_path / "SET.GUX")
    status, out, err = run_calc("SET.GUX", cwd=tmp_path)
    assert status == 1 and out == ""
    before = data_set.copy()
    with pytest.raises(gux.Failure) as failure:
        gux.compute(data_set)
    assert failure.value.code == error_code(err)
    reason = failure.value.message.removeprefix("Error --> ")
    assert f": {reason} (error {failure.value.code})" in err
    assert data_set == before, "a failed compute leaves the data set alone"


@pytest.mark.parametrize("data_set, missing", [
    (gux.DataSet(), [4, 13, 52, 53, 55, 63]),
    (vehicle(3, V4=0, V55=0), [4, 55]),
    (gux.DataSet.defaults(6), [4, 52, 53, 55, 63]),
    (vehicle(3, V102=1, V103=0), []),
], ids=["empty", "no roughness, no life", "defaults alone", "fixed speed of zero"])
def test_an_incomplete_set_is_refused_naming_what_gux_calc_names(data_set, missing, tmp_path):
    data_set.save(tmp_path / "SET.GUX")
    status, out, err = run_calc("SET.GUX", cwd=tmp_path)
    assert status == 1 and out == ""
    with pytest.raises(gux.Refusal) as refusal:
        gux.compute(data_set)
    assert refusal.value.missing == missing
    assert [int(i) for i in re.findall(r"^Missing: V\((\d+)\)", err, re.M)] == missing
    for note in err.splitlines():
        if note.startswith("Note:"):
            assert note in refusal.value.message


@pytest.mark.parametrize("name, contents", [
    ("MISSING.GUX", None),
    ("SHORT.GUX", (DATA_FILES / "cut-short.GUX").read_bytes()),
    ("WORDS.GUX", (DATA_FILES / "not-a-number.GUX").read_bytes()),
])
def test_a_file_that_cannot_be_loaded_fails_with_gux_calcs_code(name, contents, tmp_path):
    if contents is not None:
        (tmp_path / name).write_bytes(contents)
    status, _, err = run_calc(name, cwd=tmp_path)
    assert status == 1
    with pytest.raises(gux.Failure) as failure:
        gux.DataSet.load(str(tmp_path / name))
    assert failure.value.code == error_code(err)


@pytest.mark.parametrize("name, contents, kind", [
    ("MISSING.GUX", None, gux.FileNotFoundFailure),
    ("MISSING", None, gux.FileNotFoundFailure),
    ("SHORT.GUX", (DATA_FILES / "cut-short.GUX").read_bytes(), gux.Failure),
    ("WORDS.GUX", (DATA_FILES / "not-a-number.GUX").read_bytes(), gux.Failure),
    ("SPAN.GUX", b'"T"\r\n1\r\n1E39\r\n', gux.Failure),
])
def test_a_load_failure_names_the_file_and_says_what_gux_calc_says(name, contents, kind,
                                                                    tmp_path, monkeypatch):
    """The one rule of where and what, in the message and in filename; a missing file is a
    FileNotFoundError too."""
    if contents is not None:
        (tmp_path / name).write_bytes(contents)
    monkeypatch.chdir(tmp_path)
    named = name if "." in name else name + ".GUX"
    _, _, err = run_calc(named, cwd=tmp_path)
    with pytest.raises(kind) as failure:
        gux.DataSet.load(name)
    assert type(failure.value) is kind
    assert str(failure.value) == err.removeprefix("gux-calc: ").rstrip("\n")
    assert str(failure.value).startswith(named + (" line " if kind is gux.Failure and
                                                  name != "SHORT.GUX" else ": "))
    assert failure.value.filename == named
    if kind is gux.FileNotFoundFailure:
        assert isinstance(failure.value, FileNotFoundError)
        assert failure.value.errno == errno.ENOENT and failure.value.code == 53
    else:
        assert not isinstance(failure.value, OSError)


def test_a_file_that_may_not_be_read_is_a_permission_error(tmp_path):
    if os.geteuid() == 0:
        pytest.skip("root reads every file")
    vehicle(3).save(tmp_path / "LOCKED.GUX")
    (tmp_path / "LOCKED.GUX").chmod(0)
    with pytest.raises(PermissionError) as failure:
        gux.DataSet.load(str(tmp_path / "LOCKED.GUX"))
    assert isinstance(failure.value, gux.PermissionFailure) and failure.value.code == 75
    assert failure.value.filename == str(tmp_path / "LOCKED.GUX")


def test_a_save_failure_names_the_file(tmp_path):
    target = tmp_path / "no such folder" / "SET"
    with pytest.raises(gux.Failure) as failure:
        vehicle(3).save(str(target))
    assert failure.value.filename == str(target) + ".GUX"
    assert str(failure.value).startswith(str(target) + ".GUX: ")
    assert isinstance(failure.value, FileNotFoundError)


def test_load_takes_a_name_in_other_case_and_adds_the_extension(tmp_path):
    vehicle(4).save(tmp_path / "Pickup.gux")
    loaded = gux.DataSet.load(str(tmp_path / "PICKUP"))
    assert loaded.name == str(tmp_path / "PICKUP")
    assert loaded.title == "Class 4" and loaded.vehicle_class == 4


def f32(value):
    """The single-precision value nearest to `value`, as the data set stores it."""
    return float(np.float32(value))


def calibrated_truck():
    """A class 8 truck on a paved road whose user has typed their own desired speed, side
    friction, desired-speed factor and superelevation over the class's."""
    return vehicle(8, V9=0.015, V31=95, V82=0.25, V85=0.6)


# A road typed over the calibrated truck with Modify, in this order: (page, item, V number,
# the text typed). Unpaved and with the speed reduction (both refresh the class's inputs), a
# sharper curvature (which derives the superelevation), then a superelevation and a desired
# speed of the user's own, typed after what derives them.
TYPED_ROAD = [(1, 1, 3, "0"), (1, 9, 11, "1"), (1, 6, 8, "250"), (1, 7, 9, ".03"),
              (3, 5, 31, "77")]


@pytest.fixture(scope="module")
def program_files(tmp_path_factory):
    """Data files the interactive program saved: each class's defaults collected on a
    cleared data set, and the corpus's files loaded and saved again."""
    out = tmp_path_factory.mktemp("program")
    odd = out / "odd.in"  # LF line ends, a code page 437 title, numbers in every form
    values = ["1.5E+3", " .25 ", "-2D-1", "7.", "1e-7", "3.4E+38", "0", "-0", "123456789"]
    odd.write_bytes(b'"Stra\xe1e \x81ber \xab"  \n' +
                    "\n".join(values[k % len(values)] for k in range(108)).encode() + b"\n")
    loadable = [DATA_FILES / "one-line-items.GUX", DATA_FILES / "saved-road.GUX",
                FIXTURES / "road.GUX", FIXTURES / "truck.GUX", odd]
    steps = [f"defaults:{c}:DEF{c}.GUX" for c in range(1, 11)]
    steps += [f"resave:{p}:RE{k}.GUX" for k, p in enumerate(loadable)]
    calibrated_truck().save(str(out / "CALIBRATED.GUX"))
    steps += [f"load:{out / 'CALIBRATED.GUX'}:"]
    steps += [f"modify:{page}.{item}:{text}" for page, item, _, text in TYPED_ROAD]
    steps += ["save::TYPED.GUX"]
    subprocess.run(["bash", str(SOURCE_DIR / "tests" / "python" / "program_files.sh"),
                    str(GUX_PROGRAM), str(out), *steps], check=True, timeout=240)
    return out, loadable


def test_defaults_are_saved_as_the_program_saves_them(program_files, tmp_path):
    out, _ = program_files
    for cls in range(1, 11):
        defaults = gux.DataSet.defaults(cls)
        assert defaults.vehicle_class == cls and defaults[13] == cls
        written = defaults.save(str(tmp_path / f"DEF{cls}"))
        assert written.endswith(f"DEF{cls}.GUX")
        assert (tmp_path / f"DEF{cls}.GUX").read_bytes() == (out / f"DEF{cls}.GUX").read_bytes(), \
            f"class {cls}"


def test_a_loaded_file_saves_as_the_program_saves_it(program_files, tmp_path):
    out, loadable = program_files
    for k, source in enumerate(loadable):
        gux.DataSet.load(str(source)).save(str(tmp_path / f"RE{k}.GUX"))
        assert (tmp_path / f"RE{k}.GUX").read_bytes() == (out / f"RE{k}.GUX").read_bytes(), \
            source.name


@pytest.mark.parametrize("name", ["", "data/", "./"])
def test_save_refuses_a_name_without_a_file_part_as_a_bad_file_name(name, tmp_path, monkeypatch):
    (tmp_path / "data").mkdir()
    monkeypatch.chdir(tmp_path)
    with pytest.raises(gux.Failure) as failure:
        vehicle(3).save(name)
    assert (failure.value.code, failure.value.message) == (64, "Error --> Bad file name")
    assert sorted(p.name for p in tmp_path.rglob("*")) == ["data"], "nothing written"


def test_the_title_comes_without_the_blanks_name_fills_it_up_with(tmp_path):
    padded = f'"{"Ring road":<75}"\r\n' + "0\r\n" * 108
    (tmp_path / "NAMED.GUX").write_bytes(padded.encode())
    data_set = gux.DataSet.load(str(tmp_path / "NAMED.GUX"))
    assert data_set.title == "Ring road"
    data_set.save(str(tmp_path / "AGAIN.GUX"))
    assert (tmp_path / "AGAIN.GUX").read_bytes() == padded.encode(), "the file keeps them"


def test_a_road_entered_is_the_road_typed_in_gux_and_the_road_a_section_gives(program_files):
    out, _ = program_files
    typed_in_gux = gux.DataSet.load(str(out / "TYPED.GUX"))
    entered = gux.DataSet.load(str(out / "CALIBRATED.GUX"))
    stored = entered.copy()
    for _, _, i, text in TYPED_ROAD:
        entered.enter(i, float(text))
        stored[i] = float(text)
    assert entered.inputs == typed_in_gux.inputs
    assert stored.inputs != entered.inputs  # a plain store derives nothing

    section = {"id": ["typed"], **{f"V{i}": [float(text)] for _, _, i, text in TYPED_ROAD}}
    costs = gux.cost_sections(section, [gux.DataSet.load(str(out / "CALIBRATED.GUX"))],
                              results=range(1, 73), jobs=1)
    assert costs["error"][0] == ""
    costed = costs.loc[0, [c for c in costs.columns if c not in ("id", "vehicle", "error")]]
    expected = gux.compute(typed_in_gux)
    assert [bits(v) for v in gux.compute(entered).values()] == \
        [bits(v) for v in expected.values()]
    assert [bits(v) for v in costed.tolist()] == [bits(v) for v in expected.values()]


def test_entering_a_value_runs_the_follow_ups_only_when_it_changes():
    truck = calibrated_truck()
    truck.enter(3, 1)  # the value it holds: nothing derived, the calibration kept (V(83)
    # stays the unpaved 0 that the class's defaults left)
    truck.enter(11, 0.0)
    assert [truck[i] for i in (9, 31, 82, 83, 85)] == [f32(v) for v in
                                                        (0.015, 95, 0.25, 0, 0.6)]
    truck.enter(8, 200)  # the superelevation alone follows the curvature
    assert truck[9] == float(np.float32(0.00012) * np.float32(200)) and truck[31] == 95
    truck.enter(11, 1)  # the speed reduction refreshes the class's paved values
    assert [truck[i] for i in (31, 82, 83, 85)] == [f32(v) for v in
                                                    (88.8, 0.292, 0.094, 0.73)]
    truck.enter(63, -0.0)  # a typed negative zero is stored as zero
    assert str(truck[63]) == "0.0"


@pytest.mark.parametrize("data_set, i, value, message", [
    (calibrated_truck(), 4, 30, "V(4) = 30.0: Value out of range. Valid range is from 1 to 25."),
    (calibrated_truck(), 9, 0.25, "V(9) = 0.25: Value out of range. Valid range is from 0 to .20."),
    (calibrated_truck(), 3, 2, "V(3) = 2.0: Value out of range. Enter 0 OR 1."),
    (calibrated_truck(), 13, 5, "V(13) is not typed: input page 2 chooses the vehicle class "
                                "(DataSet.defaults(cls))"),
    (calibrated_truck(), 12, 1, "V(12) has no item on input page 1: value entry cannot type it"),
    (calibrated_truck(), 104, 1, "V(104) has no item on input page 9: value entry cannot type it"),
    (gux.DataSet(), 27, 900, "V(27): Select a vehicle in page 2 before using this option."),
], ids=["roughness", "superelevation", "surface", "class", "label line", "after page 9",
        "no vehicle"])
def test_entering_what_the_page_would_refuse_raises_and_changes_nothing(data_set, i, value,
                                                                         message):
    before = data_set.copy()
    with pytest.raises(ValueError, match=f"^{re.escape(message)}$"):
        data_set.enter(i, value)
    assert data_set == before
    with pytest.raises(IndexError):
        data_set.enter(109, 1)


def test_defaults_are_unpaved_unless_asked_for_a_paved_road():
    # Class 8's table: desired speed 88.8 paved / 72.1 unpaved, side friction 0.292 /
    # 0.087 and 0.094 / 0, desired-speed factor 1 without the speed reduction.
    unpaved = gux.DataSet.defaults(8)
    paved = gux.DataSet.defaults(8, paved=True)
    assert [unpaved[i] for i in (3, 9, 31, 82, 83, 85)] == \
        [f32(v) for v in (0, 0, 72.1, 0.087, 0, 1)]
    assert [paved[i] for i in (3, 9, 31, 82, 83, 85)] == \
        [f32(v) for v in (1, 0, 88.8, 0.292, 0.094, 1)]
    assert all(paved[i] == unpaved[i] for i in range(1, 109) if i not in (3, 31, 82, 83))


def test_the_vehicle_class_is_a_whole_number(tmp_path):
    truck = calibrated_truck()
    assert truck.vehicle_class == 8 and type(truck.vehicle_class) is int
    truck.vehicle_class = 0
    assert truck[13] == 0 and truck.vehicle_class == 0
    for refused in (11, -1):
        with pytest.raises(ValueError):
            truck.vehicle_class = refused
    with pytest.raises(TypeError):
        truck.vehicle_class = 2.5
    truck[13] = 2.5
    truck.save(str(tmp_path / "HALF.GUX"))
    half = gux.DataSet.load(str(tmp_path / "HALF.GUX"))
    assert half[13] == 2.5
    with pytest.raises(ValueError, match=r"^the vehicle class is V\(13\) = 2\.5, not a whole "
                                         r"number: ds\[13\] reads it$"):
        half.vehicle_class


def test_a_data_set_pickles_whole_and_refuses_what_a_file_cannot_hold():
    data_set = vehicle(9, V4=6.25)
    data_set.title = "Straße 9 ½ Ü"
    data_set.name = "heavy"
    gux.compute(data_set)
    copy = pickle.loads(pickle.dumps(data_set))
    assert copy == data_set and copy.results == data_set.results and copy.title == "Straße 9 ½ Ü"
    with pytest.raises(ValueError):
        data_set.title = "a line\nbreak"
    with pytest.raises(ValueError):
        data_set[4] = float("nan")
    with pytest.raises(ValueError):
        data_set[4] = 1e39
    with pytest.raises(IndexError):
        data_set[109] = 1
    with pytest.raises(ValueError):
        gux.DataSet.defaults(11)
    assert data_set[4] == 6.25


def test_result_labels_are_gux_calcs_without_the_screens_padding(tmp_path):
    vehicle(7).save(tmp_path / "SET.GUX")
    import json
    status, out, err = run_calc("--format", "json", "SET.GUX", cwd=tmp_path)
    assert status == 0, err
    printed = {item["index"]: item["label"].strip() for item in json.loads(out)["results"]}
    status, out, err = run_calc("results", "--format", "json", cwd=tmp_path)
    assert status == 0, err
    listed = {int(item["result"][1:]): item["label"] for item in json.loads(out)}
    labels = gux.result_labels()
    assert labels == printed
    assert {i: labels[i] for i in listed} == listed
    assert labels[2] == "Fuel (litres)" and labels[1] == "QUANTITIES PER 1000 VEHICLE-KM"
    with pytest.raises(gux.Failure) as failure:
        gux.result_labels("XX")
    assert failure.value.code == 53
    assert isinstance(failure.value, FileNotFoundError)
    assert failure.value.filename == "GUX.XX"
    assert str(failure.value) == "GUX.XX: File not found (error 53)"
