"""A frame (or a dict of arrays) as the network job takes it: its column names, what each
column is to the job (by the C++ code's header rule), the row labels, and the number
columns as float32 arrays, each value checked finite (on `jobs` threads)."""
from collections.abc import Mapping

import numpy as np
import pandas as pd

from . import _gux

_NUMBERS = ("input", "length", "traffic")
# Values of these kinds convert to numbers that are not what they hold: a date to its
# nanoseconds, a complex number to its real part, True to 1.
_NOT_NUMBERS = {"M": "dates", "m": "time spans", "c": "complex numbers", "b": "true or false"}


class FrameTable:
    """A frame (or a dict of arrays) as the job takes it: its column names, each column's
    role, the row labels, and the number columns as float32 arrays."""

    def __init__(self, frame, vehicles, options, baseline, what, jobs=1):
        if not isinstance(frame, (pd.DataFrame, Mapping)):
            raise TypeError("the sections are a pandas DataFrame or a dict of arrays, not "
                            f"{type(frame).__name__}")
        self.columns = list(frame.columns if isinstance(frame, pd.DataFrame) else frame)
        self.names = [self._name(label, k, what) for k, label in enumerate(self.columns)]
        if isinstance(frame, pd.DataFrame):
            self.take = lambda c: frame[c]
            self.rows = len(frame)
            self.labels = frame.index
        else:
            arrays = {c: np.asarray(frame[c]) for c in self.columns}
            self.take = lambda c: arrays[c]
            self.rows = self._same_length(arrays, what)
            self.labels = pd.RangeIndex(self.rows)
        self.frame, self.what = frame, what
        self.roles = _gux._column_roles(self.names, [v.name for v in vehicles], options, baseline)
        id_column = self.column("id")
        # The rows as messages name them (by the C++ rule): index label and id.
        self.row_names = (self.labels, None if id_column is None else
                          np.asarray(self.take(id_column)))
        numbers = [(c, n) for c, n, role in zip(self.columns, self.names, self.roles)
                   if role in _NUMBERS]
        self.values, refused = [], None
        for column, name in numbers:
            try:
                self.values.append(self._numbers(column, name))
            except ValueError as error:
                refused = error
                break
        self._check_finite(numbers, jobs)  # a column before a refused one is refused first
        if refused is not None:
            raise refused

    @staticmethod
    def _name(label, k, what):
        """A column's label, which is its name: text, as in a file's header."""
        if not isinstance(label, str):
            raise ValueError(f"{_gux._column_place(what, k + 1)}: the label {label!r} is "
                             f"{type(label).__name__}, not a column name (id, length, "
                             "aadt.NAME or V3 to V108 expected)")
        return label

    @staticmethod
    def _same_length(arrays, what):
        """The sections of a dict of arrays: one value a section in each array."""
        rows = None
        for label, values in arrays.items():
            if values.ndim != 1:
                raise ValueError(f"{what}, column {label}: "
                                 + ("a single value" if values.ndim == 0 else
                                    f"a {values.ndim}-dimensional array")
                                 + " where an array of one value a section is expected")
            if rows is None:
                first, rows = label, len(values)
            elif len(values) != rows:
                raise ValueError(f"{what}, column {label}: {len(values)} values where column "
                                 f"{first} has {rows}")
        return rows or 0

    def column(self, role):
        return next((c for c, r in zip(self.columns, self.roles) if r == role), None)

    def ids(self):
        ids = self.row_names[1]
        return self.labels.to_numpy() if ids is None else ids

    def _numbers(self, column, name):
        """A column as float32, each value a finite float."""
        given = self.take(column)
        dtype = getattr(given, "dtype", None)
        if getattr(dtype, "kind", None) in _NOT_NUMBERS:
            raise ValueError(f"{self.what}, column {name}: {dtype} values are "
                             f"{_NOT_NUMBERS[dtype.kind]}, not numbers")
        try:
            with np.errstate(over="ignore", invalid="ignore"):  # found just below
                values = np.asarray(given, dtype=np.float32)
        except (TypeError, ValueError) as e:
            raise ValueError(f"{self.what}, column {name}: not numbers ({e})") from None
        if values.shape != (self.rows,):
            raise ValueError(f"{self.what}, column {name}: {values.shape} values where one a "
                             f"section, {self.rows} sections, are expected")
        return np.ascontiguousarray(values)

    def _check_finite(self, numbers, jobs):
        """Each value converted so far a finite float: the first that is not refused, by
        column and then row."""
        found = _gux._first_not_finite(self.values, int(jobs))
        if found is not None:
            at, k = found
            column, name = numbers[at]
            raise ValueError(f"{_gux._row_place(self.what, self.row_names, k)}, column {name}: "
                             f"{np.asarray(self.take(column))[k]!r} is not a finite number "
                             "within single precision")


def id_codes(first, second):
    """Codes that stand for the ids of two tables (equal ids, equal codes), as the C++
    matching of their rows takes them: the first's and the second's."""
    first_ids, second_ids = first.ids(), second.ids()
    codes, _ = pd.factorize(np.concatenate([first_ids.astype(object), second_ids.astype(object)]))
    return codes[:len(first_ids)], codes[len(first_ids):]


def frame_id_column(frame, vehicles, options, baseline):
    """The id column of a frame by the job's rule, or None."""
    roles = _gux._column_roles([str(c) for c in frame.columns], [v.name for v in vehicles],
                               options, baseline)
    return next((c for c, role in zip(frame.columns, roles) if role == "id"), None)
