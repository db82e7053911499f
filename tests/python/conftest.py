"""What the Python module's tests share: the programs to compare with, exact float reading,
and realistic vehicles built the way the program builds them."""
import json
import os
import subprocess
from decimal import Decimal
from fractions import Fraction
from functools import lru_cache
from pathlib import Path

import numpy as np
import pytest

import gux

BUILD_DIR = Path(os.environ.get("GUX_BINARY_DIR", Path(__file__).resolve().parents[2] / "build"))
SOURCE_DIR = Path(os.environ.get("GUX_SOURCE_DIR", Path(__file__).resolve().parents[2]))
GUX_CALC = BUILD_DIR / "gux-calc"
GUX_PROGRAM = BUILD_DIR / "gux"


def run_calc(*args, cwd):
    """gux-calc with exactly these words, no shell; its status, output and errors."""
    done = subprocess.run([str(GUX_CALC), *map(str, args)], cwd=cwd, capture_output=True,
                          timeout=300)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


@lru_cache(maxsize=None)
def float32_of(text):
    """The float nearest to a decimal text (ties to even), read exactly: no rounding to a
    double on the way, so a value compares bit for bit."""
    exact = Fraction(Decimal(text))
    if exact == 0:
        return np.float32(-0.0 if text.lstrip().startswith("-") else 0.0)
    near = np.float32(float(exact))
    candidates = [np.nextafter(near, np.float32(-np.inf)), near,
                  np.nextafter(near, np.float32(np.inf))]
    return min(candidates, key=lambda c: (abs(Fraction(float(c)) - exact),
                                          int(np.array(c).view(np.uint32)) & 1))


def bits(value):
    return int(np.array(np.float32(value)).view(np.uint32))


def calc_results(path, cwd):
    """R(1) to R(72) as `gux-calc --format json` prints them, each read exactly."""
    status, out, err = run_calc("--format", "json", path, cwd=cwd)
    assert status == 0, err
    document = json.loads(out, parse_float=str, parse_int=str)
    return {int(item["index"]): float32_of(item["value"]) for item in document["results"]}


def vehicle(cls, **inputs):
    """Class `cls`'s defaults with a year's use and prices, as the program's user fills them,
    and any other inputs given as V4=..., V32=...."""
    data = gux.DataSet.defaults(cls)
    road = {3: 1, 4: 3, 5: 2, 6: 2, 7: 50, 8: 100, 10: 500}
    use = {52: 60000, 53: 1500, 55: 10, 57: 200000, 58: 2 if cls == 5 else 0}
    prices = {63: 40000, 64: 0.8, 65: 3.5, 66: 150, 67: 6, 68: 1.5, 69: 9, 70: 0.4, 71: 12,
              72: 0.015}
    for i, value in {**road, **use, **prices}.items():
        data[i] = value
    for name, value in inputs.items():
        data[int(name[1:])] = value
    data.title = f"Class {cls}"
    return data


@pytest.fixture
def calc_dir(tmp_path):
    return tmp_path
