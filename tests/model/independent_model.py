#!/usr/bin/env python3
"""A second, separately written cost model and defaults table, used to check the C++ one.

Every named quantity of the model is rounded to single precision when it is stored;
formulas are evaluated in double precision in between.  Arithmetic failures raise
ModelFailure with the program's failure code: 5 for an argument out of range, 6 for an
overflow, 11 for a division by zero.

Usage:
  independent_model.py table            print the defaults table, one row per line
  independent_model.py compare CALC [--every N]
                                        run every case (or every Nth) through CALC (gux-calc)
                                        and report each result that differs by more than 1e-5
  independent_model.py --pin [FILE]     write the pinned cases that independent_cases_test.cpp
                                        includes (tests/model/independent_cases.inc by default),
                                        and beside it independent_roots.inc, the downhill roots
                                        that speed_stage_test.cpp includes
  independent_model.py --check-pins [FILE]
                                        fail when FILE or the roots beside it are not what
                                        --pin would write
"""

import concurrent.futures
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile

# ---------------------------------------------------------------------------
# Defaults table: row -> values for classes 1 to 10.

DEFAULTS = {
    1: [960, 1200, 1650, 1320, 8100, 3120, 3270, 5400, 6600, 14730],
    2: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    3: [30, 70, 85, 40, 100, 80, 60, 100, 100, 210],
    4: [48, 146, 198, 60, 147, 169, 102, 147, 147, 285],
    5: [17, 21, 27, 30, 160, 100, 100, 250, 250, 500],
    6: [98.3, 98.3, 98.3, 94.9, 93.4, 81.6, 81.6, 88.8, 88.8, 84.1],
    7: [82.2, 82.2, 82.2, 76.3, 69.4, 71.9, 71.9, 72.1, 72.1, 49.6],
    8: [3500, 3000, 3300, 3300, 2300, 3300, 2600, 1800, 1800, 1700],
    9: [4600, 4000, 4400, 4600, 2800, 4400, 3000, 2800, 2800, 2200],
    10: [0.45, 0.50, 0.45, 0.46, 0.65, 0.70, 0.70, 0.85, 0.85, 0.63],
    11: [1.8, 2.08, 2.20, 2.72, 6.3, 3.25, 3.25, 5.2, 5.2, 5.75],
    12: [4, 4, 4, 4, 6, 6, 6, 6, 10, 18],
    13: [0, 0, 0, 0, 1000, 900, 900, 1000, 1000, 1100],
    14: [0, 0, 0, 0, 6.85, 4.3, 4.3, 7.6, 7.3, 8.39],
    15: [0, 0, 0, 0, 2.39, 0.93, 0.93, 2.39, 2.39, 3.57],
    16: [0, 0, 0, 0, 0.164, 0.164, 0.164, 0.164, 0.164, 0.164],
    17: [0, 0, 0, 0, 12.78, 12.78, 12.78, 12.78, 12.78, 12.78],
    18: [0.308, 0.308, 0.308, 0.308, 0.483, 0.371, 0.371, 0.371, 0.371, 0.371],
    19: [32.49, 32.49, 32.49, 32.49, 1.77, 1.49, 1.49, 1.49, 8.61, 13.94],
    20: [13.7, 13.7, 13.7, 13.7, 3.56, 251.79, 251.79, 251.79, 35.31, 15.65],
    21: [120, 120, 120, 120, 190, 0, 0, 0, 0, 0],
    22: [300, 300, 300, 300, 1000, 600, 600, 600, 600, 600],
    23: [77.14, 77.14, 77.14, 77.14, 293.44, 242.03, 242.03, 242.03, 301.46, 652.51],
    24: [0.547, 0.547, 0.547, 0.547, 0.517, 0.519, 0.519, 0.519, 0.519, 0.519],
    25: [0, 0, 0, 0, 0.0055, 0, 0, 0, 0, 0],
    26: [1.55, 1.55, 1.55, 1.55, 3.07, 2.2, 2.2, 3.07, 3.07, 5.15],
    27: [0.268, 0.268, 0.268, 0.221, 0.233, 0.253, 0.253, 0.292, 0.292, 0.179],
    28: [0.124, 0.124, 0.124, 0.117, 0.095, 0.099, 0.099, 0.087, 0.087, 0.040],
    29: [0, 0, 0, 0, 0, 0.128, 0.128, 0.094, 0.094, 0.023],
    30: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    31: [259.7, 259.7, 259.7, 239.7, 212.8, 194, 194, 177.7, 177.7, 130.9],
    32: [0.74, 0.74, 0.74, 0.74, 0.78, 0.73, 0.73, 0.73, 0.73, 0.73],
    33: [1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
    34: [0.274, 0.274, 0.274, 0.306, 0.273, 0.304, 0.304, 0.310, 0.310, 0.244],
    35: [1.003, 1.003, 1.003, 1.004, 1.012, 1.008, 1.008, 1.013, 1.013, 1.018],
    36: [-8201, 23453, -23705, 6014, -7276, -48381, -41803, -22955, -22955, -30559],
    37: [33.4, 40.6, 100.8, 37.6, 63.5, 127.1, 71.6, 95, 95, 156.1],
    38: [0, 0.01214, 0, 0, 0, 0, 0, 0, 0, 0],
    39: [5630, 7775, 2784, 3846, 4323, 5867, 5129, 3758, 3758, 4002],
    40: [0, 0, 0.938, 1.398, 0, 0, 0, 0, 0, 0],
    41: [0, 0, 13.91, 0, 8.64, 43.70, 0, 19.12, 19.12, 4.41],
    42: [4460, 6552, 4590, 3604, 2479, 3843, 2653, 2394, 2394, 4435],
    43: [0, 0, 0, 0, 11.5, 0, 0, 13.76, 13.76, 26.08],
    44: [-10, -12, -15, -12, -50, -50, -30, -85, -85, -85],
    45: [0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15],
    46: [0.6, 0.6, 0.6, 0.8, 0.75, 0.85, 0.85, 0.85, 0.85, 0.85],
    47: [0.7, 0.4, 0.4, 1, 1, 1, 1, 1, 1, 1],
    48: [1.16, 1.16, 1.16, 1.16, 1.15, 1.15, 1.15, 1.15, 1.15, 1.15],
    49: [2.18, 2.18, 2.18, 2.18, 1.39, 1.39, 1.39, 1.39, 1.39, 1.39],
    50: [6.071, 6.071, 6.071, 6.071, 2.574, 2.574, 2.574, 2.574, 2.574, 2.574],
    51: [1, 1, 1, 0, 0, 0, 0, 0, 0, 0],
}

# Input index -> table row that collecting the defaults copies into it.
COLLECTED = {
    27: 1, 28: 2, 29: 3, 30: 5, 32: 10, 33: 11, 34: 8, 35: 47, 36: 48,
    40: 12, 41: 14, 42: 45, 43: 15, 44: 16, 45: 17, 54: 46,
    74: 18, 75: 19, 76: 20, 77: 21, 78: 23, 79: 24, 80: 25, 81: 26, 84: 31,
    86: 34, 87: 35, 88: 36, 89: 37, 90: 38, 91: 39, 92: 40, 93: 41, 94: 42,
    95: 43, 96: 44,
}


class ModelFailure(Exception):
    def __init__(self, code):
        super().__init__("failure %d" % code)
        self.code = code


FLT_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]


def f32(x):
    """Round to single precision as a stored quantity; out of range is an overflow."""
    if math.isnan(x):
        raise ModelFailure(5)
    if math.isinf(x):
        raise ModelFailure(6)
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        raise ModelFailure(6)


def dv(a, b):
    if b == 0:
        raise ModelFailure(11)
    q = a / b
    if math.isinf(q):
        raise ModelFailure(6)
    return q


def sqrt(x):
    if x < 0:
        raise ModelFailure(5)
    return math.sqrt(x)


def pw(base, e):
    if base < 0 and e != math.floor(e):
        raise ModelFailure(5)
    if base == 0 and e < 0:
        raise ModelFailure(11)
    try:
        r = math.pow(base, e)
    except OverflowError:
        raise ModelFailure(6)
    if math.isinf(r):
        raise ModelFailure(6)
    return r


def exp(x):
    try:
        return math.exp(x)
    except OverflowError:
        raise ModelFailure(6)


def cbrt(x):
    return pw(x, 1.0 / 3.0)


def d(row, c):
    c = int(math.floor(c + 0.5))
    if c < 1 or c > 10:
        return 0.0
    return f32(DEFAULTS[row][c - 1])


def refresh(v, c):
    v[31] = d(6, c) if v[3] == 1 else d(7, c)
    v[82] = d(27, c) if v[3] == 1 else d(28, c)
    v[83] = d(29, c) if v[3] == 1 else d(30, c)
    v[85] = d(32, c) if v[11] == 1 else d(33, c)
    if v[3] == 1:
        v[9] = f32(0.00012 * v[8])
    elif v[3] == 0:
        v[9] = f32(0.00017 * v[8])


def collect_defaults(v, c):
    v[13] = f32(c)
    for i, row in COLLECTED.items():
        v[i] = d(row, c)
    v[52] = 0.0
    v[53] = 0.0
    refresh(v, c)
    for i in range(55, 72):
        v[i] = 0.0
    v[99] = d(49, c)
    v[100] = d(50, c)
    v[101] = d(51, c)
    v[102] = 0.0
    v[103] = 0.0


# ---------------------------------------------------------------------------
# The cost model.  v and r are lists indexed 1..108 and 1..72 (element 0 unused).


def downhill_root(b, cd):
    """The drive-limited speed downhill from b and cd."""
    X = f32(b * b + cd ** 3)
    if X > 0:
        s = f32(sqrt(X))
        if s - b >= 0:
            root = f32(cbrt(s + b) - cbrt(s - b))
        else:
            root = f32(cbrt(s + b) + cbrt(b - s))
    else:
        rr = f32(2 * sqrt(-cd))
        x = f32(dv(-2, cd * rr) * b)
        t = f32((1.570796 - math.atan(dv(x, sqrt(1 - x * x)))) / 3)
        y1 = f32(rr * math.cos(t))
        y2 = f32(rr * math.cos(t + 2.094))
        y3 = f32(rr * math.cos(t + 4.189))
        root = y1
        if y2 > y1 and y2 > y3:
            root = y2
        if y3 > y2 and y3 > y1:
            root = y3
    return root


def run_model(v, r):
    g = 9.81
    # Speed prediction, step 1.
    Q = f32(13 * v[4])
    gu = f32(v[5] / 100)
    gd = f32(v[6] / 100)
    pu = f32(v[7] / 100)
    f = f32(v[99] / 100 + v[100] * v[4] / 10000)
    rho = f32(1.225 * pw(1 - 2.26 * v[10] / 100000, 4.255))
    M = f32(v[27] + v[28])
    A = f32(rho * 0.5 * v[32] * v[33])
    # Step 2, drive-limited speeds.
    b = f32(dv(v[29], 2 * A) * 736)
    cu = f32(dv(M * (f + gu), 3 * A) * 9.81)
    du = f32(sqrt(b * b + cu ** 3))
    vdu = f32(cbrt(du + b) - cbrt(du - b))
    cd = f32(dv(M * (f - gd), 3 * A) * 9.81)
    vdd = downhill_root(b, cd)
    # Step 3, braking limit.
    if f - gd >= 0:
        vb = f32(1e35)
    else:
        vb = f32(dv(-v[30] * 736, (f - gd) * M * 9.81))
    # Step 4, curvature limit.
    rc = 0.0
    fr = 0.0
    if v[8] == 0:
        vc = f32(1e35)
    else:
        rc = f32(dv(57324.8388, v[8]))
        fr = f32(v[82] - v[83] * v[28] / 10000)
        vc = f32(sqrt((fr + v[9]) * rc * 9.81))
    # Step 5.
    vr = f32(dv(v[84], Q * 0.0882))
    vw = f32(v[31] * v[85] / 3.6)
    # Step 6, combination.
    beta = v[86]
    E = v[87]
    ib = dv(1, beta)
    K = f32(pw(dv(1, vc), ib) + pw(dv(1, vr), ib) + pw(dv(1, vw), ib))
    vu = f32(dv(E, pw(pw(dv(1, vdu), ib) + K, beta)))
    vd = f32(dv(E, pw(pw(dv(1, vdd), ib) + pw(dv(1, vb), ib) + K, beta)))
    # Step 7, mean speed.
    S = f32(dv(3.6, dv(pu, vu) + dv(1 - pu, vd)))
    # Step 8, fixed speed.
    if v[102] == 1:
        ratio = f32(dv(vu, vd))
        vu = f32(((1 - pu) * ratio + pu) * v[103] / 3.6)
        vd = f32(dv(vu, ratio))
        S = v[103]

    # Driving resistance, step 1.
    Fgu = f32(M * gu * g)
    Fgd = f32(M * g * gd)
    Fr = f32(M * g * f)
    Fau = f32(A * vu * vu)
    Fad = f32(A * vd * vd)
    Fu = f32(Fgu + Fr + Fau)
    Fd = f32(-Fgd + Fr + Fad)
    Pu = f32(Fu * vu / 736)
    Pd = f32(Fd * vd / 736)
    # Step 2, engine speed.
    n = v[34]
    if v[101] == 1:
        if v[13] == 1:
            n = f32(dv(v[34], vdd * 2.7) * (45 if S < 45 else S))
        elif v[13] == 2 or v[13] == 3:
            n = f32(dv(v[34], vdd * 2.7) * (55 if S < 55 else S))
    elif v[101] == 2 and v[13] in (1, 2, 3):
        Pr = f32(v[29] * 0.7355 / 0.7)
        Pk = f32(Pu * 0.7355)
        k = f32(Pr * 0.03 + 1.5)
        if k < 4:
            k = 4.0
        if k > 10:
            k = 10.0
        T = f32(3.6 * (dv(vdd * 1100, dv(v[34], 0.75)) + dv(1.8, (k - 1.5) * Pr) * vdd * Pk))
        n = f32(dv(v[34], vdd * 2.7) * (T if S < T else S))
    # Step 3, fuel rates.
    u0 = f32(v[88] + v[89] * n + v[90] * n * n)
    qu = f32((v[91] * Pu + u0 + v[92] * Pu * n + v[93] * Pu * Pu) / 100000)
    if Pd >= 0:
        qd = f32((v[91] * Pd + u0 + v[92] * Pd * n + v[93] * Pd * Pd) / 100000)
    else:
        p = Pd if Pd >= v[96] else v[96]
        qd = f32((v[94] * p + u0 + v[95] * p * p) / 100000)
    # Step 4, fuel per 1000 vehicle-km.
    fuel = f32((dv(qu * pu, vu) + dv((1 - pu) * qd, vd)) * 1000 * v[35] * v[36])

    # Consumption, step 1: tires.
    Fsq = Wl = tw = nr = tl = 0.0
    if v[13] > 4:
        Fsq = f32(dv(pu * Fu * Fu + (1 - pu) * Fd * Fd, v[40] * v[40]))
        Wl = f32(dv(M, v[40]) * 9.81)
        tw = f32(dv(v[45], Wl * 1000) * Fsq + v[44])
        C = v[8] if v[8] < 300 else 300.0
        nr = f32((v[43] + 1) * exp(-0.00248 * Q - 0.00118 * C) - 1)
        tl = f32(dv((nr + 1) * v[41], tw))
        et = f32(dv(v[42] * nr + 1, tl) + 0.0027)
    else:
        et = f32(0.0114 + 0.000137 * Q)
        if et > 0.0388:
            et = f32(0.0388)
    tires = f32(et * v[40])
    # Step 2, lubricants.
    oil = f32(Q * 0.011605 + v[81])
    # Step 3, time.
    crew = f32(dv(1000, S))
    passenger = f32(dv(v[58] * 1000, S))
    cargo = f32(dv(1000, S))
    # Step 4, utilisation and life.
    akm = f32(dv(1, dv(1 - v[54], v[52]) + dv(v[54], v[53] * S)))
    if v[56] != 0:
        life = v[55]
    else:
        life = f32((dv(v[52], v[53] * S) + 2) * v[55] / 3)
    # Step 5, capital.
    dep = f32(dv(100000, life * akm))
    intr = f32(dv(1000, akm * 200) * v[71] * 100)
    # Step 6, parts.
    if Q < v[77]:
        pc = f32(exp(v[76] * Q / 1000) * pw(v[57], v[74]) * v[75] * 100 / 1000000)
    else:
        pc = f32(exp(v[76] * v[77] / 1000) * pw(v[57], v[74])
                 * ((1 - v[76] * v[77] / 1000) + v[76] * Q / 1000) * v[75] * 100 / 1000000)
    # Step 7, labour.
    lab = f32(pw(pc / 100, v[79]) * exp(v[80] * Q) * v[78])

    # Step 8, assembly.
    for i, x in zip(range(2, 13), [fuel, oil, tires, crew, passenger, cargo, lab, pc, dep, intr, S]):
        r[i] = x
    r[14] = f32(r[2] * v[64])
    r[15] = f32(r[3] * v[65])
    r[16] = f32(r[4] * v[66])
    r[17] = f32(r[5] * v[67])
    r[18] = f32(r[6] * v[68])
    r[19] = f32(r[7] * v[70])
    r[20] = f32(r[8] * v[69])
    r[21] = f32(r[9] * v[63] / 100)
    r[22] = f32(r[10] * v[63] / 100)
    r[23] = f32(r[11] * v[63] / 100)
    r[24] = f32(v[72] * 1000)
    r[13] = 0.0
    for j in range(14, 25):
        r[13] = f32(r[13] + r[j])
    shares = [f32(dv(r[12 + j] * 100, r[13])) for j in range(1, 13)]
    for j in range(1, 13):
        r[24 + j] = shares[j - 1]
    diag = {
        37: 3.6 * vdu, 38: 3.6 * vdd, 39: 3.6 * vb, 40: 3.6 * vc, 41: 3.6 * vr, 42: 3.6 * vw,
        43: 3.6 * vu, 44: 3.6 * vd, 45: S, 46: Fgu, 47: Fgd, 48: Fr, 49: Fau, 50: Fad,
        51: Fu, 52: Fd, 53: f, 54: rho, 55: M, 56: fr, 57: rc, 58: Pu, 59: Pd,
        60: u0 / 100000, 61: qu, 62: qd, 63: Fsq, 64: Wl, 65: tw, 66: nr, 67: tl,
        68: et, 69: akm, 70: life,
    }
    for i, x in diag.items():
        r[i] = f32(x)


def run_checked(v, r):
    """Run the model; return the failure code (0 when the run succeeds)."""
    try:
        run_model(v, r)
        return 0
    except ModelFailure as e:
        return e.code


# ---------------------------------------------------------------------------
# Comparison cases.

ROAD_KEYS = (3, 4, 5, 6, 7, 8, 10, 11)


def build_inputs(case):
    """The input vector of a case: the class's defaults, then the case's own values."""
    v = [0.0] * 109
    v[3] = f32(case.get(3, 1))
    v[11] = f32(case.get(11, 0))
    v[8] = f32(case.get(8, 0))
    v[72] = f32(case.get(72, 0))
    collect_defaults(v, case["class"])
    for i, x in case.items():
        if isinstance(i, int):
            v[i] = f32(x)
    refresh(v, case["class"])
    # A superelevation given by the case itself wins over the derived one.
    if 9 in case:
        v[9] = f32(case[9])
    return v


USER_DATA = {52: 40000, 53: 1500, 55: 10, 56: 0, 57: 200000, 58: 1,
             63: 20000, 64: 0.5, 65: 3, 66: 150, 67: 5, 68: 1.5, 69: 4, 70: 0.8,
             71: 8, 72: 0.02}


def generate_cases(seed=20240611, count=1500):
    rnd = random.Random(seed)
    cases = []

    def add(name, c, **values):
        case = {"name": name, "class": c}
        case.update(USER_DATA)
        for k, x in values.items():
            case[int(k[1:])] = x
        cases.append(case)

    # A grid over the road inputs for every class.
    for c in range(1, 11):
        for iri in (1, 2, 9.2, 15.4, 25):
            for grade, share in ((0, 50), (4, 0), (8, 100), (12, 35)):
                add("grid", c, v4=iri, v5=grade, v6=grade, v7=share, v8=150, v10=500)
        for rule in (0, 1, 2):
            for iri in (2, 6, 14):
                add("rule", c, v4=iri, v5=3, v6=5, v7=50, v8=100, v101=rule)
        for fixed in (1, 2):
            add("fixed", c, v4=4, v5=6, v6=6, v7=40, v8=300, v102=fixed, v103=55)
        for curvature in (0, 299, 300, 450, 1000):
            add("curve", c, v4=5, v5=2, v6=2, v7=50, v8=curvature, v3=0)
        for altitude in (0, 2500, 5000):
            add("altitude", c, v4=3, v5=1, v6=1, v7=50, v8=50, v10=altitude, v11=1)
        for threshold in (0, 64, 65, 66, 400):
            add("threshold", c, v4=5, v5=2, v6=2, v7=50, v8=60, v77=threshold)
    # Random spreads over the entry ranges.
    for k in range(count):
        c = rnd.randint(1, 10)
        values = dict(
            v3=rnd.choice((0, 1)), v11=rnd.choice((0, 1)),
            v4=round(rnd.uniform(1, 25), 2), v5=round(rnd.uniform(0, 12), 2),
            v6=round(rnd.uniform(0, 12), 2), v7=rnd.choice((0, 100, round(rnd.uniform(0, 100), 1))),
            v8=rnd.choice((0, round(rnd.uniform(0, 1000), 1))), v10=round(rnd.uniform(0, 5000)),
            v101=rnd.choice((0, 1, 2)), v102=rnd.choice((0, 0, 1)),
            v103=round(rnd.uniform(15, 110), 1), v56=rnd.choice((0, 1)),
            v52=rnd.choice((15000, 40000, 90000)), v53=rnd.choice((600, 1500, 2800)),
            v58=rnd.randint(0, 40), v28=rnd.choice((0, 0, round(rnd.uniform(0, 12000)))),
        )
        if rnd.random() < 0.3:
            values["v77"] = rnd.choice((0, 50, 120, 190, 250))
        add("random", c, **values)
    # Vehicles away from their class defaults, with their own prices and utilisation.
    for k in range(count // 2):
        c = rnd.randint(1, 10)
        values = dict(
            v3=rnd.choice((0, 0.5, 1)), v11=rnd.choice((0, 1)),
            v4=round(rnd.uniform(1, 25), 2), v5=round(rnd.uniform(0, 12), 2),
            v6=round(rnd.uniform(0, 12), 2), v7=round(rnd.uniform(0, 100), 1),
            v8=round(rnd.uniform(0, 1000), 1), v10=round(rnd.uniform(0, 5000)),
            v101=rnd.choice((0, 1, 2)), v102=rnd.choice((0, 1)), v103=round(rnd.uniform(15, 110), 1),
            v52=round(rnd.uniform(5000, 150000)), v53=round(rnd.uniform(200, 4000)),
            v54=round(rnd.uniform(0, 1), 2), v55=round(rnd.uniform(2, 20), 1), v56=rnd.choice((0, 3)),
            v57=round(rnd.uniform(0, 800000)), v58=rnd.randint(0, 60),
            v28=round(rnd.uniform(0, 15000)), v77=rnd.choice((0, 60, 120, 190, 320)),
        )
        for i in (63, 64, 65, 66, 67, 68, 69, 70, 71, 72):
            values["v%d" % i] = round(USER_DATA[i] * rnd.uniform(0.2, 3), 4)
        for i, row in COLLECTED.items():
            base = DEFAULTS[row][c - 1]
            if base != 0 and i not in (40, 54) and rnd.random() < 0.5:
                values["v%d" % i] = base * rnd.uniform(0.6, 1.4)
        add("varied", c, **values)
    return cases


# Inputs that make the model fail: name, class, then the inputs set after the defaults.
ROAD = {4: 4, 5: 4, 6: 4, 7: 50, 8: 120}
FAILURE_CASES = [
    ("no drag coefficient", 8, {32: 0}),
    ("no frontal area", 8, {33: 0}),
    ("no driving power", 8, {29: 0}),
    ("no roughness", 8, {4: 0}),
    ("no desired speed", 8, {31: 0}),
    ("no desired-speed factor", 8, {85: 0}),
    ("no speed dispersion exponent", 8, {86: 0}),
    ("air density of zero", 8, {10: 100000 / 2.26}),
    ("altitude beyond the density formula", 8, {10: 50000}),
    ("negative rolling resistance uphill", 8, {99: -30}),
    ("negative side friction", 8, {82: -1}),
    ("negative superelevation beyond the side friction", 8, {9: -0.5}),
    ("no engine speed with rule 2", 2, {101: 2, 34: 0}),
    ("no tires for a heavy class", 8, {40: 0}),
    ("no tread wear for a heavy class", 8, {44: 0, 45: 0}),
    ("no rubber volume for a heavy class", 8, {41: 0}),
    ("no annual distance", 8, {52: 0}),
    ("no annual hours", 8, {53: 0}),
    ("no service life", 8, {55: 0}),
    ("no service life with the constant-life switch", 8, {55: 0, 56: 1}),
    ("negative accumulated distance", 8, {57: -100}),
    ("negative parts with a fractional labour exponent", 8, {75: -1}),
    ("parts exponential beyond the float range", 8, {77: 190, 76: 1e6}),
    ("labour exponential beyond the float range", 8, {80: 100}),
    ("fuel cost beyond the float range", 8, {64: 3e38}),
    ("every price zero", 3, {i: 0 for i in range(63, 73)}),
]


def failure_inputs(c, changes):
    case = {"class": c}
    case.update(USER_DATA)
    case.update(ROAD)
    v = build_inputs(case)
    for i, x in changes.items():
        v[i] = f32(x)
    return v


def compare_failures(calc):
    mismatches = 0
    inputs = [failure_inputs(c, changes) for _, c, changes in FAILURE_CASES]
    for (name, _, _), v, (cpp_code, _) in zip(FAILURE_CASES, inputs,
                                              cpp_results_of_all(calc, inputs)):
        code = run_checked(v, [0.0] * 73)
        if cpp_code == REFUSED:
            print("%-50s %3d  (gux-calc refuses incomplete inputs)" % (name, code))
            continue
        flag = "" if code == cpp_code else "   <-- differs"
        mismatches += code != cpp_code
        print("%-50s %3d %3d%s" % (name, code, cpp_code, flag))
    return mismatches


def data_file_bytes(v):
    lines = ['"independent check"'] + ["%.9g" % v[i] for i in range(1, 109)]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


REFUSED = -1


def cpp_results(calc, v, path):
    with open(path, "wb") as out:
        out.write(data_file_bytes(v))
    done = subprocess.run([calc, "--format", "json", path], capture_output=True, text=True)
    if done.returncode != 0:
        if "cannot be computed" in done.stderr:
            return REFUSED, None  # the completeness test stops the run before the model
        if "(error " not in done.stderr:
            raise RuntimeError("%s failed: %s" % (calc, done.stderr.strip()))
        code = int(done.stderr.rsplit("(error ", 1)[1].split(")")[0])
        return code, None
    results = json.loads(done.stdout)["results"]
    r = [0.0] * 73
    for item in results:
        r[item["index"]] = float(item["value"])
    return 0, r


def cpp_results_of_all(calc, inputs):
    """gux-calc's code and results for each input vector, several runs at a time."""
    workers = max(2, min(16, os.cpu_count() or 2))
    with tempfile.TemporaryDirectory() as directory:
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            return list(pool.map(
                lambda item: cpp_results(calc, item[1],
                                         os.path.join(directory, "CASE%d.GUX" % item[0])),
                enumerate(inputs)))


def differs(a, b):
    return abs(a - b) > 1e-5 * max(abs(a), abs(b)) + 1e-30


def compare(calc, every=1):
    cases = generate_cases()[::every]
    mismatches = 0
    inputs = [build_inputs(case) for case in cases]
    for number, (case, v, (cpp_code, cpp_r)) in enumerate(
            zip(cases, inputs, cpp_results_of_all(calc, inputs))):
        r = [0.0] * 73
        code = run_checked(v, r)
        if code != cpp_code:
            mismatches += 1
            print("case %d (%s, class %d): failure %d here, %d in C++" %
                  (number, case["name"], case["class"], code, cpp_code))
            continue
        if code:
            continue
        bad = [i for i in range(1, 73) if differs(r[i], cpp_r[i])]
        if bad:
            mismatches += 1
            print("case %d (%s, class %d): %s" % (number, case["name"], case["class"], ", ".join(
                "R(%d) %.9g vs %.9g" % (i, r[i], cpp_r[i]) for i in bad)))
    print("%d cases compared, %d differ" % (len(cases), mismatches))
    return mismatches


# ---------------------------------------------------------------------------
# The pinned cases of tests/model/independent_cases_test.cpp.

REGRESSION_RESULTS = (2, 3, 4, 8, 9, 10, 11, 12, 13, 26, 37, 38, 39, 40, 41, 43, 44, 54, 58,
                      59, 62, 66, 68, 69, 70)


def branches(v, r):
    """The branches a run took, read back from its inputs and results."""
    A = r[54] * 0.5 * v[32] * v[33]
    M = r[55]
    f = r[53]
    gd = f32(v[6] / 100)
    b = v[29] / (2 * A) * 736
    cd = M * (f - gd) / (3 * A) * 9.81
    flags = {
        "three roots" if b * b + cd ** 3 <= 0 else "one root",
        "brakes" if f - gd < 0 else "no brakes",
        "engine braking" if r[59] < 0 else "pulling downhill",
        "below the lowest negative power" if r[59] < v[96] else "",
        "exponential parts" if 13 * v[4] < v[77] else "straight-line parts",
        "straight road" if v[8] == 0 else ("sharp curves" if v[8] >= 300 else "curves"),
        "fixed speed" if v[102] == 1 else "",
        "unpaved" if v[3] == 0 else ("paved" if v[3] == 1 else "half paved"),
    }
    if v[13] <= 4:
        flags.add("light tires capped" if r[68] >= f32(0.0388) else "light tire line")
    if v[13] <= 3 and v[101] in (1, 2):
        flags.add("engine-speed rule %d" % v[101])
        if v[101] == 1 and r[12] < (45 if v[13] == 1 else 55):
            flags.add("slow for the engine-speed rule")
    if 13 * v[4] == v[77]:
        flags.add("roughness count at the parts threshold")
    return flags


def regression_cases(per_class=5):
    """A few cases a class, chosen so that together they take as many branches as possible."""
    chosen = []
    for c in range(1, 11):
        seen = set()
        pool = []
        for case in generate_cases():
            if case["class"] != c:
                continue
            v = build_inputs(case)
            r = [0.0] * 73
            if run_checked(v, r) == 0:
                pool.append((case, v, r, branches(v, r)))
        for _ in range(per_class):
            best = max(pool, key=lambda item: len(item[3] - seen))
            pool.remove(best)
            seen |= best[3]
            chosen.append(best)
    return chosen


def literal(x):
    """A C++ float literal that reads back to the same float."""
    text = "%.9g" % f32(x)
    if not any(ch in text for ch in ".en"):
        text += ".0"
    return text + "f"


# Branches worth naming in a case's name; the others are the common ones.
NAMED_BRANCHES = ("three roots", "brakes", "below the lowest negative power", "exponential parts",
                  "roughness count at the parts threshold", "slow for the engine-speed rule",
                  "straight road", "sharp curves", "fixed speed", "unpaved", "half paved",
                  "light tires capped", "engine-speed rule 1", "engine-speed rule 2")


# Realistic data sets worked through the whole model, pinned with every result R(2)..R(70):
# (name, class, the road, then the vehicle's own values over the class's defaults).
WORKED_PRICES = {63: 25000, 64: 0.8, 65: 3.5, 66: 120, 67: 6, 68: 1.5, 69: 9, 70: 0.4,
                 71: 12, 72: 0.015}


def worked_case(name, c, road, **values):
    case = {"name": name, "class": c}
    case.update(zip(ROAD_KEYS, road))
    for k, x in values.items():
        case[int(k[1:])] = x
    case.update(WORKED_PRICES)
    return case


WORKED_CASES = [
    # Class 3 car on a hilly paved road: roughness tire line, engine-speed rule 1,
    # exponential parts.
    worked_case("car hilly", 3, (1, 3, 4, 6, 50, 150, 800, 0), v52=30000, v53=800, v54=0.6,
                v55=10, v56=0, v57=150000, v58=1.8),
    # Class 8 truck with load on an unpaved winding road: tread wear, curvature above 300, a
    # downhill too gentle to need brakes.
    worked_case("truck winding", 8, (0, 8, 2, 1, 60, 450, 1500, 1), v28=6000, v52=80000,
                v53=2000, v55=12, v56=1, v57=400000, v58=0),
    # Class 10 on a straight 12% descent: trigonometric branch, braking, the lowest negative
    # power.
    worked_case("heavy truck descent", 10, (1, 2.5, 1, 12, 40, 0, 200, 0), v28=20000,
                v52=120000, v53=2500, v55=10, v56=0, v57=600000, v58=0),
    # Class 5 bus at a fixed 60 km/h: tread wear, exponential parts with a labour roughness term.
    worked_case("bus fixed speed", 5, (1, 5, 3, 3, 50, 60, 300, 1), v28=3000, v52=90000,
                v53=3000, v55=8, v56=0, v57=300000, v58=40, v102=1, v103=60),
    # Class 2 car on a very rough road with engine-speed rule 2: capped tire line, tangent parts.
    worked_case("car rough rule 2", 2, (0, 16, 5, 5, 50, 80, 1200, 0), v101=2, v52=25000,
                v53=600, v55=9, v56=0, v57=90000, v58=2.5),
]

WORKED_RESULTS = tuple(range(2, 71))

# (name, b, cd) for the downhill solution on its own, one case for each of its branches.
DOWNHILL_ROOT_CASES = [
    ("one real root with s at least b", 15000, 500),
    ("one real root with s below b", 15000, -300),
    ("three real roots", 15000, -1000),
    ("three real roots with negative power", -15000, -1000),
    ("three real roots with no power", 0, -100),
]


PINNED_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "independent_cases.inc")


def string_literal(text, indent, width=96):
    """A C++ string literal of `text`, split into adjacent literals so no line passes `width`."""
    pieces, line = [], ""
    for word in text.split(" "):
        candidate = word if not line else line + " " + word
        if line and indent + len(candidate) + 2 > width:
            pieces.append(line + " ")
            line = word
        else:
            line = candidate
    pieces.append(line)
    return ("\n" + " " * indent).join('"%s"' % piece for piece in pieces)


def braced_list(items, indent, width=100):
    """`{a, b, ...}` with its items wrapped into lines of at most `width` columns, the lines
    after the first indented by `indent` + 1."""
    lines, line = [], "{"
    for k, item in enumerate(items):
        piece = item + ("," if k + 1 < len(items) else "}")
        if line not in ("{",) and indent + len(line) + 1 + len(piece) > width:
            lines.append(line)
            line = " " + piece
        else:
            line += piece if line == "{" else " " + piece
    if not items:
        line += "}"
    lines.append(line)
    return ("\n" + " " * indent).join(lines)


def pinned_cases_text():
    """The pinned cases that independent_cases_test.cpp includes, as C++ source."""
    out = ["// Generated by tests/model/independent_model.py --pin: a sample of the comparison's",
           "// data sets that together take every branch of the model for every vehicle class,",
           "// with the results the second model computes for them. Regenerate, do not edit.",
           "",
           "const Setting kUserData[] = %s;" % braced_list(
               ["{%d, %s}" % (i, literal(x)) for i, x in sorted(USER_DATA.items())], 28),
           "",
           "const int kCheckedResults[] = %s;" % braced_list(
               [str(i) for i in REGRESSION_RESULTS], 30),
           "",
           "const IndependentCase kIndependentCases[] = {"]
    counts = {}
    for case, v, r, flags in regression_cases():
        c = case["class"]
        counts[c] = counts.get(c, 0) + 1
        named = [x for x in NAMED_BRANCHES if x in flags]
        name = "class %d %s %s" % (c, "abcde"[counts[c] - 1], ", ".join(named) or "plain")
        out.append(case_text(name, case, v, r, REGRESSION_RESULTS))
    out += ["};",
            "",
            "// Realistic data sets with every result R(2)..R(70).",
            "const IndependentCase kWorkedCases[] = {"]
    for case in WORKED_CASES:
        v = build_inputs(case)
        r = [0.0] * 73
        run_model(v, r)
        out.append(case_text(case["name"], case, v, r, WORKED_RESULTS))
    out.append("};")
    return "\n".join(out) + "\n"


def case_text(name, case, v, r, results):
    """One IndependentCase: its name, class, the inputs that differ from USER_DATA and the
    results of `results`."""
    values = {k: x for k, x in case.items() if isinstance(k, int)}
    values.setdefault(3, v[3])
    settings = ["{%d, %s}" % (i, literal(x)) for i, x in sorted(values.items())
                if USER_DATA.get(i) != x]
    return "    {%s,\n     %d,\n     %s,\n     %s}," % (
        string_literal(name, 5), case["class"], braced_list(settings, 5),
        braced_list([literal(r[i]) for i in results], 5))


def pinned_roots_text():
    """The downhill roots that speed_stage_test.cpp includes, as C++ source."""
    out = ["// Generated by tests/model/independent_model.py --pin: the drive-limited speed",
           "// downhill for one (b, cd) of each branch of its solution. Regenerate, do not edit.",
           "",
           "const DownhillRootCase kDownhillRoots[] = {"]
    for name, b, cd in DOWNHILL_ROOT_CASES:
        out.append("    {%s, %d, %d, %s}," % (string_literal(name, 5), b, cd,
                                             literal(downhill_root(f32(b), f32(cd)))))
    out.append("};")
    return "\n".join(out) + "\n"


def pinned_files(path):
    """Each pinned file, beside `path` (the cases), with its text."""
    roots = os.path.join(os.path.dirname(os.path.abspath(path)), "independent_roots.inc")
    return [(path, pinned_cases_text()), (roots, pinned_roots_text())]


def pin(path):
    for name, text in pinned_files(path):
        with open(name, "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        print("wrote", name)
    return 0


def check_pins(path):
    status = 0
    for name, text in pinned_files(path):
        with open(name, encoding="ascii") as f:
            if f.read() != text:
                print("%s is not what this script pins: run independent_model.py --pin" % name)
                status = 1
    return status


def main(argv):
    if len(argv) >= 2 and argv[1] == "table":
        for row in range(1, 52):
            print(row, " ".join("%.9g" % f32(x) for x in DEFAULTS[row]))
        return 0
    if len(argv) in (2, 3) and argv[1] in ("--pin", "--check-pins"):
        path = argv[2] if len(argv) == 3 else PINNED_FILE
        return pin(path) if argv[1] == "--pin" else check_pins(path)
    if len(argv) in (3, 5) and argv[1] == "compare":
        every = 1
        if len(argv) == 5:
            if argv[3] != "--every" or not argv[4].isdigit() or int(argv[4]) < 1:
                print(__doc__)
                return 2
            every = int(argv[4])
        return 1 if compare(argv[2], every) + compare_failures(argv[2]) else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
