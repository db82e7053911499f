#!/usr/bin/env python3
"""Prints the expected results of the least-squares cases of least_squares_test.cpp.

Each fit is solved exactly, in rational arithmetic, from the single-precision values the
test passes (the costs below, given with 4 decimals as the coefficients table rounds
them, and the roughness 2 to 20): the normal equations, the coefficients, the residual
sum of squares SSE = sum (y - fitted y)^2, the total sum of squares about the mean SST,
R squared = 1 - SSE / SST and the standard error sqrt(SSE / (N - K - 1)). Each result is
then rounded to single precision, as the fit stores it.

Usage: derive_fit_cases.py
"""
import math
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "layouts" / "fixtures"))
from derive_table_fixtures import fit  # noqa: E402  (the one exact fit of the fixtures)

# The costs of the cases, as the coefficients table rounds them to 4 decimals, for IRI 2
# to 20. On the quadratic 1.6 + 0.002 IRI + 0.0001 IRI^2 exactly:
ON_QUADRATIC = ["1.6044", "1.6069", "1.6096", "1.6125", "1.6156", "1.6189", "1.6224",
                "1.6261", "1.6300", "1.6341", "1.6384", "1.6429", "1.6476", "1.6525",
                "1.6576", "1.6629", "1.6684", "1.6741", "1.6800"]
# 1.32 + 0.003 IRI + 0.00013 IRI^2 rounded: so close to a quadratic that the scatter is
# all in the rounding.
NEAR_QUADRATIC = ["1.3265", "1.3302", "1.3341", "1.3382", "1.3427", "1.3474", "1.3523",
                  "1.3575", "1.3630", "1.3687", "1.3747", "1.3810", "1.3875", "1.3942",
                  "1.4013", "1.4086", "1.4161", "1.4239", "1.4320"]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def exact_fit(ys, xs):
    """ys: the dependent values; xs: one list of regressors per observation. The fixtures'
    exact fit, as (coefficients, R squared, standard error)."""
    r2, coefficients, se = fit(list(zip(ys, xs)), len(xs[0]))
    return coefficients, r2, se


def show(name, fit):
    coefficients, r2, se = fit
    print(name)
    print("  coefficients", ", ".join(repr(c) for c in coefficients))
    print("  R2", repr(r2), " standard error", repr(se))


def main():
    iri = range(2, 21)
    for name, texts in (("on a quadratic", ON_QUADRATIC), ("near a quadratic", NEAR_QUADRATIC)):
        costs = [f32(float(c)) for c in texts]
        show(name + ", K = 2", exact_fit(costs, [[float(x), float(x * x)] for x in iri]))
        logs = [f32(math.log(c)) for c in costs]
        show(name + ", logarithm, K = 1", exact_fit(logs, [[float(x)] for x in iri]))


if __name__ == "__main__":
    main()
