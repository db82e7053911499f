"""Pickling: data sets and every exception of the module come back whole at every protocol,
and through the serialisation a Dask worker sends its errors to the client with."""
import pickle

import pytest

import gux
import gux.errors
from conftest import vehicle

PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)


def data_sets():
    computed = vehicle(9, V4=6.25)
    computed.title = "Straße 9 ½ Ü"
    computed.name = "heavy.GUX"
    gux.compute(computed)
    fractional_class = vehicle(3)
    fractional_class[13] = 2.5  # as a loaded file may hold it
    return {"empty": gux.DataSet(), "computed": computed, "fractional class": fractional_class}


@pytest.mark.parametrize("protocol", PROTOCOLS)
@pytest.mark.parametrize("name", data_sets())
def test_a_data_set_pickles_whole_at_every_protocol(name, protocol):
    data_set = data_sets()[name]
    copy = pickle.loads(pickle.dumps(data_set, protocol))
    assert type(copy) is gux.DataSet
    assert copy == data_set
    assert (copy.inputs, copy.results, copy.title, copy.name) == (
        data_set.inputs, data_set.results, data_set.title, data_set.name)
    assert copy[13] == data_set[13]


class MissingVehicleFile(gux.Failure, FileNotFoundError):
    """A subclass as the module may add one: a Failure that is also an OSError, whose
    constructor takes other arguments than its args, with the file's name in the OSError."""

    def __init__(self, code, message, filename):
        super().__init__(code, message)
        self.filename = filename


def raised(action):
    try:
        action()
    except gux.Error as error:
        return error
    raise AssertionError("nothing raised")


def errors(tmp_path):
    """One exception of each kind, most of them raised by the module itself."""
    noted = gux.Failure(11, "Error --> Division by zero")
    noted.add_note("while costing section 7")
    words = tmp_path / "WORDS.GUX"
    words.write_bytes(b'"T"\r\n1\r\nabc\r\n')
    return {
        "missing file": raised(lambda: gux.DataSet.load(str(tmp_path / "NONE.GUX"))),
        "a file wrong at a line": raised(lambda: gux.DataSet.load(str(words))),
        "an unreadable file": gux.errors.file_failure(
            75, "Access denied", str(tmp_path / "LOCKED.GUX"), "LOCKED.GUX: ... (error 75)"),
        "refusal": raised(lambda: gux.compute(gux.DataSet())),
        "plain error": gux.Error("no vehicles"),
        "with a note": noted,
        "an OSError subclass": MissingVehicleFile(53, "Error --> File not found",
                                                  str(tmp_path / "NONE.GUX")),
    }


def assert_same_error(copy, error, name):
    assert type(copy) is type(error), name
    assert (copy.args, str(copy), vars(copy)) == (error.args, str(error), vars(error)), name
    if isinstance(error, OSError):
        assert (copy.errno, copy.strerror, copy.filename, copy.filename2) == (
            error.errno, error.strerror, error.filename, error.filename2), name


@pytest.mark.parametrize("protocol", PROTOCOLS)
def test_every_exception_pickles_whole_at_every_protocol(protocol, tmp_path):
    for name, error in errors(tmp_path).items():
        assert_same_error(pickle.loads(pickle.dumps(error, protocol)), error, name)


def test_the_kinds_above_cover_every_exception_class_of_the_module(tmp_path):
    defined = {value for module in (gux, gux.errors) for value in vars(module).values()
               if isinstance(value, type) and issubclass(value, BaseException)}
    covered = {type(error) for error in errors(tmp_path).values()}
    assert defined <= covered, f"add an exception of each kind to errors(): {defined - covered}"


def test_the_kinds_carry_what_their_users_read(tmp_path):
    found = errors(tmp_path)
    assert (found["missing file"].code, found["missing file"].message) == (
        53, "Error --> File not found")
    assert found["missing file"].filename == str(tmp_path / "NONE.GUX")
    assert isinstance(found["missing file"], FileNotFoundError)
    assert isinstance(found["an unreadable file"], PermissionError)
    assert str(found["a file wrong at a line"]).endswith(
        'WORDS.GUX line 3: V(2): "abc" is not a number (error 13)')
    assert found["refusal"].missing == [4, 13, 52, 53, 55, 63]
    copy = pickle.loads(pickle.dumps(found["an OSError subclass"], 0))
    assert copy.filename == str(tmp_path / "NONE.GUX") and copy.code == 53


def test_an_error_crosses_from_a_dask_worker_whole(tmp_path):
    """As a worker packs the error of a task and the client unpacks it."""
    core = pytest.importorskip("distributed.core")
    for name, error in errors(tmp_path).items():
        message = core.error_message(error)
        _, copy, _ = core.clean_exception(message["exception"].data)
        assert_same_error(copy, error, name)
