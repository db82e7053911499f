#!/usr/bin/env python3
"""Worked cases for the cost model, computed independently of the C++ code.

Each case builds an input vector the way the program does (collect the defaults of a
vehicle class, then set the road, utilisation and prices), then follows the model's
formulas one step at a time. Formulas are evaluated in double precision and every named
quantity is rounded to single precision when it is stored, through struct pack/unpack.

Run:  python3 tests/model/worked_cases.py
It prints the downhill solution for a few (b, cd) pairs (pasted into speed_stage_test.cpp)
and, for each case, the R(2)..R(70) figures pasted into worked_cases_test.cpp after a
comment line naming the branches the case went through.
"""

import math
import struct


def f32(x):
    """Round to the nearest single-precision value."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


NO_LIMIT = f32(1e35)

# D(row, class) for rows 1 to 51, with a column 0 of zeros.
DEFAULTS = [
    [0, 960, 1200, 1650, 1320, 8100, 3120, 3270, 5400, 6600, 14730],  # 1
    [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],  # 2
    [0, 30, 70, 85, 40, 100, 80, 60, 100, 100, 210],  # 3
    [0, 48, 146, 198, 60, 147, 169, 102, 147, 147, 285],  # 4
    [0, 17, 21, 27, 30, 160, 100, 100, 250, 250, 500],  # 5
    [0, 98.3, 98.3, 98.3, 94.9, 93.4, 81.6, 81.6, 88.8, 88.8, 84.1],  # 6
    [0, 82.2, 82.2, 82.2, 76.3, 69.4, 71.9, 71.9, 72.1, 72.1, 49.6],  # 7
    [0, 3500, 3000, 3300, 3300, 2300, 3300, 2600, 1800, 1800, 1700],  # 8
    [0, 4600, 4000, 4400, 4600, 2800, 4400, 3000, 2800, 2800, 2200],  # 9
    [0, 0.45, 0.50, 0.45, 0.46, 0.65, 0.70, 0.70, 0.85, 0.85, 0.63],  # 10
    [0, 1.8, 2.08, 2.20, 2.72, 6.3, 3.25, 3.25, 5.2, 5.2, 5.75],  # 11
    [0, 4, 4, 4, 4, 6, 6, 6, 6, 10, 18],  # 12
    [0, 0, 0, 0, 0, 1000, 900, 900, 1000, 1000, 1100],  # 13
    [0, 0, 0, 0, 0, 6.85, 4.3, 4.3, 7.6, 7.3, 8.39],  # 14
    [0, 0, 0, 0, 0, 2.39, 0.93, 0.93, 2.39, 2.39, 3.57],  # 15
    [0, 0, 0, 0, 0, 0.164, 0.164, 0.164, 0.164, 0.164, 0.164],  # 16
    [0, 0, 0, 0, 0, 12.78, 12.78, 12.78, 12.78, 12.78, 12.78],  # 17
    [0, 0.308, 0.308, 0.308, 0.308, 0.483, 0.371, 0.371, 0.371, 0.371, 0.371],  # 18
    [0, 32.49, 32.49, 32.49, 32.49, 1.77, 1.49, 1.49, 1.49, 8.61, 13.94],  # 19
    [0, 13.7, 13.7, 13.7, 13.7, 3.56, 251.79, 251.79, 251.79, 35.31, 15.65],  # 20
    [0, 120, 120, 120, 120, 190, 0, 0, 0, 0, 0],  # 21
    [0, 300, 300, 300, 300, 1000, 600, 600, 600, 600, 600],  # 22
    [0, 77.14, 77.14, 77.14, 77.14, 293.44, 242.03, 242.03, 242.03, 301.46, 652.51],  # 23
    [0, 0.547, 0.547, 0.547, 0.547, 0.517, 0.519, 0.519, 0.519, 0.519, 0.519],  # 24
    [0, 0, 0, 0, 0, 0.0055, 0, 0, 0, 0, 0],  # 25
    [0, 1.55, 1.55, 1.55, 1.55, 3.07, 2.2, 2.2, 3.07, 3.07, 5.15],  # 26
    [0, 0.268, 0.268, 0.268, 0.221, 0.233, 0.253, 0.253, 0.292, 0.292, 0.179],  # 27
    [0, 0.124, 0.124, 0.124, 0.117, 0.095, 0.099, 0.099, 0.087, 0.087, 0.040],  # 28
    [0, 0, 0, 0, 0, 0, 0.128, 0.128, 0.094, 0.094, 0.023],  # 29
    [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],  # 30
    [0, 259.7, 259.7, 259.7, 239.7, 212.8, 194, 194, 177.7, 177.7, 130.9],  # 31
    [0, 0.74, 0.74, 0.74, 0.74, 0.78, 0.73, 0.73, 0.73, 0.73, 0.73],  # 32
    [0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1],  # 33
    [0, 0.274, 0.274, 0.274, 0.306, 0.273, 0.304, 0.304, 0.310, 0.310, 0.244],  # 34
    [0, 1.003, 1.003, 1.003, 1.004, 1.012, 1.008, 1.008, 1.013, 1.013, 1.018],  # 35
    [0, -8201, 23453, -23705, 6014, -7276, -48381, -41803, -22955, -22955, -30559],  # 36
    [0, 33.4, 40.6, 100.8, 37.6, 63.5, 127.1, 71.6, 95, 95, 156.1],  # 37
    [0, 0, 0.01214, 0, 0, 0, 0, 0, 0, 0, 0],  # 38
    [0, 5630, 7775, 2784, 3846, 4323, 5867, 5129, 3758, 3758, 4002],  # 39
    [0, 0, 0, 0.938, 1.398, 0, 0, 0, 0, 0, 0],  # 40
    [0, 0, 0, 13.91, 0, 8.64, 43.70, 0, 19.12, 19.12, 4.41],  # 41
    [0, 4460, 6552, 4590, 3604, 2479, 3843, 2653, 2394, 2394, 4435],  # 42
    [0, 0, 0, 0, 0, 11.5, 0, 0, 13.76, 13.76, 26.08],  # 43
    [0, -10, -12, -15, -12, -50, -50, -30, -85, -85, -85],  # 44
    [0, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15],  # 45
    [0, 0.6, 0.6, 0.6, 0.8, 0.75, 0.85, 0.85, 0.85, 0.85, 0.85],  # 46
    [0, 0.7, 0.4, 0.4, 1, 1, 1, 1, 1, 1, 1],  # 47
    [0, 1.16, 1.16, 1.16, 1.16, 1.15, 1.15, 1.15, 1.15, 1.15, 1.15],  # 48
    [0, 2.18, 2.18, 2.18, 2.18, 1.39, 1.39, 1.39, 1.39, 1.39, 1.39],  # 49
    [0, 6.071, 6.071, 6.071, 6.071, 2.574, 2.574, 2.574, 2.574, 2.574, 2.574],  # 50
    [0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0],  # 51
]


def d(row, c):
    return f32(DEFAULTS[row - 1][c])


def new_inputs():
    return [0.0] * 109  # v[1]..v[108]; v[0] unused


def refresh(v, c):
    paved = v[3] == 1
    v[31] = d(6 if paved else 7, c)
    v[82] = d(27 if paved else 28, c)
    v[83] = d(29 if paved else 30, c)
    v[85] = d(32 if v[11] == 1 else 33, c)
    if v[3] == 1:
        v[9] = f32(0.00012 * v[8])
    elif v[3] == 0:
        v[9] = f32(0.00017 * v[8])


def collect(v, c):
    v[13] = float(c)
    fills = {27: 1, 28: 2, 29: 3, 30: 5, 32: 10, 33: 11, 34: 8, 35: 47, 36: 48,
             40: 12, 41: 14, 42: 45, 43: 15, 44: 16, 45: 17, 54: 46,
             74: 18, 75: 19, 76: 20, 77: 21, 78: 23, 79: 24, 80: 25, 81: 26, 84: 31,
             86: 34, 87: 35, 88: 36, 89: 37, 90: 38, 91: 39, 92: 40, 93: 41, 94: 42,
             95: 43, 96: 44}
    for index, row in fills.items():
        v[index] = d(row, c)
    v[52] = v[53] = 0.0
    refresh(v, c)
    for i in range(55, 72):
        v[i] = 0.0
    v[99], v[100], v[101] = d(49, c), d(50, c), d(51, c)
    v[102] = v[103] = 0.0


def cbrt(x):
    if x < 0:
        raise ValueError("cube root of a negative number")
    return x ** (1.0 / 3.0)


def downhill_root(b, cd):
    """Drive-limited speed downhill, step 2.3 to 2.5, with the branch it took."""
    X = f32(b * b + cd * cd * cd)
    if X > 0:
        s = f32(math.sqrt(X))
        if s - b >= 0:
            return f32(cbrt(s + b) - cbrt(s - b)), "downhill cube roots, s >= b"
        return f32(cbrt(s + b) + cbrt(b - s)), "downhill cube roots, s < b"
    r = f32(2 * math.sqrt(-cd))
    x = f32((-2 / (cd * r)) * b)
    t = f32((1.570796 - math.atan(x / math.sqrt(1 - x * x))) / 3)
    y1 = f32(r * math.cos(t))
    y2 = f32(r * math.cos(t + 2.094))
    y3 = f32(r * math.cos(t + 4.189))
    vdd = y1
    if y2 > y1 and y2 > y3:
        vdd = y2
    if y3 > y2 and y3 > y1:
        vdd = y3
    return vdd, "downhill trigonometric branch (roots %.6g %.6g %.6g)" % (y1, y2, y3)


def model(v):
    notes = []
    # Speed prediction, step 1.
    Q = f32(13 * v[4])
    gu = f32(v[5] / 100)
    gd = f32(v[6] / 100)
    pu = f32(v[7] / 100)
    f = f32(v[99] / 100 + v[100] * v[4] / 10000)
    rho = f32(1.225 * (1 - 2.26 * v[10] / 100000) ** 4.255)
    M = f32(v[27] + v[28])
    A = f32(rho * 0.5 * v[32] * v[33])
    # Step 2.
    b = f32(v[29] / (2 * A) * 736)
    cu = f32(M * (f + gu) / (3 * A) * 9.81)
    du = f32(math.sqrt(b * b + cu * cu * cu))
    vdu = f32(cbrt(du + b) - cbrt(du - b))
    cd = f32(M * (f - gd) / (3 * A) * 9.81)
    vdd, note = downhill_root(b, cd)
    notes.append(note)
    # Step 3.
    if f - gd >= 0:
        vb = NO_LIMIT
        notes.append("no braking limit")
    else:
        vb = f32((-v[30] * 736) / ((f - gd) * M * 9.81))
        notes.append("braking limit")
    # Step 4.
    rc = fr = 0.0
    if v[8] == 0:
        vc = NO_LIMIT
        notes.append("straight road")
    else:
        rc = f32(57324.8388 / v[8])
        fr = f32(v[82] - v[83] * v[28] / 10000)
        vc = f32(math.sqrt((fr + v[9]) * rc * 9.81))
    # Step 5.
    vr = f32(v[84] / (Q * 0.0882))
    vw = f32(v[31] * v[85] / 3.6)
    # Step 6.
    beta = v[86]
    E = v[87]
    K = f32((1 / vc) ** (1 / beta) + (1 / vr) ** (1 / beta) + (1 / vw) ** (1 / beta))
    vu = f32(E / ((1 / vdu) ** (1 / beta) + K) ** beta)
    vd = f32(E / ((1 / vdd) ** (1 / beta) + (1 / vb) ** (1 / beta) + K) ** beta)
    # Step 7.
    S = f32(3.6 / (pu / vu + (1 - pu) / vd))
    # Step 8.
    if v[102] == 1:
        ratio = f32(vu / vd)
        vu = f32(((1 - pu) * ratio + pu) * v[103] / 3.6)
        vd = f32(vu / ratio)
        S = v[103]
        notes.append("fixed speed")

    # Resistance, step 1.
    Fgu = f32(M * gu * 9.81)
    Fgd = f32(M * 9.81 * gd)
    Fr = f32(M * 9.81 * f)
    Fau = f32(A * vu * vu)
    Fad = f32(A * vd * vd)
    Fu = f32(Fgu + Fr + Fau)
    Fd = f32(-Fgd + Fr + Fad)
    Pu = f32(Fu * vu / 736)
    Pd = f32(Fd * vd / 736)
    # Step 2, engine speed.
    n = v[34]
    if v[101] == 1 and v[13] in (1, 2, 3):
        limit = 45 if v[13] == 1 else 55
        n = f32(v[34] / (vdd * 2.7) * (limit if S < limit else S))
        notes.append("engine speed rule 1, %s" % ("threshold" if S < limit else "mean speed"))
    elif v[101] == 2 and v[13] in (1, 2, 3):
        Pr = f32(v[29] * 0.7355 / 0.7)
        Pk = f32(Pu * 0.7355)
        k = f32(Pr * 0.03 + 1.5)
        if k < 4:
            k = 4.0
        if k > 10:
            k = 10.0
        T = f32(3.6 * (vdd * 1100 / (v[34] / 0.75) + (1.8 / ((k - 1.5) * Pr)) * vdd * Pk))
        n = f32(v[34] / (vdd * 2.7) * (T if S < T else S))
        notes.append("engine speed rule 2, k %g, T %g, %s" % (k, T, "T" if S < T else "S"))
    # Step 3, fuel rates.
    u0 = f32(v[88] + v[89] * n + v[90] * (n * n))
    qu = f32((v[91] * Pu + u0 + v[92] * Pu * n + v[93] * (Pu * Pu)) / 100000)
    if Pd >= 0:
        qd = f32((v[91] * Pd + u0 + v[92] * Pd * n + v[93] * (Pd * Pd)) / 100000)
        notes.append("positive power downhill")
    elif Pd >= v[96]:
        qd = f32((v[94] * Pd + u0 + v[95] * (Pd * Pd)) / 100000)
        notes.append("negative power downhill")
    else:
        p = v[96]
        qd = f32((v[94] * p + u0 + v[95] * (p * p)) / 100000)
        notes.append("negative power below the lowest counted")
    # Step 4.
    fuel = f32((qu * pu / vu + (1 - pu) * qd / vd) * 1000 * v[35] * v[36])

    # Consumption, step 1, tires.
    Fsq = Wl = tw = nr = tl = 0.0
    if v[13] > 4:
        Fsq = f32((pu * (Fu * Fu) + (1 - pu) * (Fd * Fd)) / (v[40] * v[40]))
        Wl = f32(M / v[40] * 9.81)
        tw = f32(v[45] / (Wl * 1000) * Fsq + v[44])
        C = v[8] if v[8] < 300 else 300.0
        nr = f32((v[43] + 1) * math.exp(-0.00248 * Q - 0.00118 * C) - 1)
        tl = f32((nr + 1) * v[41] / tw)
        et = f32((v[42] * nr + 1) / tl + 0.0027)
        notes.append("tread wear, C %g" % C)
    else:
        et = f32(0.0114 + 0.000137 * Q)
        if et > f32(0.0388):
            et = f32(0.0388)
            notes.append("tire line capped")
        else:
            notes.append("tire line")
    tires = f32(et * v[40])
    # Steps 2 and 3.
    oil = f32(Q * 0.011605 + v[81])
    crew = f32(1000 / S)
    passenger = f32(v[58] * 1000 / S)
    cargo = f32(1000 / S)
    # Step 4.
    akm = f32(1 / ((1 - v[54]) / v[52] + v[54] / (v[53] * S)))
    if v[56] != 0:
        life = v[55]
    else:
        life = f32((v[52] / (v[53] * S) + 2) * v[55] / 3)
    # Step 5.
    dep = f32(100000 / (life * akm))
    interest = f32(1000 / (akm * 200) * v[71] * 100)
    # Step 6.
    if Q < v[77]:
        pc = f32(math.exp(v[76] * Q / 1000) * v[57] ** v[74] * v[75] * 100 / 1000000)
        notes.append("parts exponential")
    else:
        a = v[76] * v[77] / 1000
        pc = f32(math.exp(a) * v[57] ** v[74] * ((1 - a) + v[76] * Q / 1000) * v[75]
                 * 100 / 1000000)
        notes.append("parts tangent line")
    # Step 7.
    lab = f32((pc / 100) ** v[79] * math.exp(v[80] * Q) * v[78])

    # Assembly.
    R = [0.0] * 73
    R[2], R[3], R[4], R[5], R[6], R[7] = fuel, oil, tires, crew, passenger, cargo
    R[8], R[9], R[10], R[11], R[12] = lab, pc, dep, interest, S
    R[14] = f32(R[2] * v[64])
    R[15] = f32(R[3] * v[65])
    R[16] = f32(R[4] * v[66])
    R[17] = f32(R[5] * v[67])
    R[18] = f32(R[6] * v[68])
    R[19] = f32(R[7] * v[70])
    R[20] = f32(R[8] * v[69])
    R[21] = f32(R[9] * v[63] / 100)
    R[22] = f32(R[10] * v[63] / 100)
    R[23] = f32(R[11] * v[63] / 100)
    R[24] = f32(v[72] * 1000)
    total = 0.0
    for i in range(14, 25):
        total = f32(total + R[i])
    R[13] = total
    for j in range(1, 13):
        R[24 + j] = f32(R[12 + j] * 100 / R[13])
    for i, speed in zip(range(37, 45), (vdu, vdd, vb, vc, vr, vw, vu, vd)):
        R[i] = f32(3.6 * speed)
    R[45] = S
    R[46:53] = [Fgu, Fgd, Fr, Fau, Fad, Fu, Fd]
    R[53:58] = [f, rho, M, fr, rc]
    R[58], R[59], R[60], R[61], R[62] = Pu, Pd, f32(u0 / 100000), qu, qd
    R[63:71] = [Fsq, Wl, tw, nr, tl, et, akm, life]
    return R, notes


def prices(v):
    v[63] = 25000   # new vehicle price
    v[64] = 0.8     # fuel
    v[65] = 3.5     # lubricant
    v[66] = 120     # tire
    v[67] = 6       # crew per hour
    v[68] = 1.5     # passenger-hour
    v[69] = 9       # labour per hour
    v[70] = 0.4     # cargo holding per hour
    v[71] = 12      # interest, % per year
    v[72] = 0.015   # overhead per vehicle-km


def road(v, paved, iri, up, down, share_up, curvature, altitude, reduce_speed):
    v[3], v[4], v[5], v[6], v[7] = paved, iri, up, down, share_up
    v[8], v[10], v[11] = curvature, altitude, reduce_speed


def case_car_hilly():
    # Class 3 car: roughness tire line, engine-speed rule 1, exponential parts.
    v = new_inputs()
    road(v, 1, 3, 4, 6, 50, 150, 800, 0)
    collect(v, 3)
    v[52], v[53], v[54], v[55], v[56], v[57], v[58] = 30000, 800, 0.6, 10, 0, 150000, 1.8
    prices(v)
    return v


def case_truck_winding():
    # Class 8 truck with load on an unpaved winding road: tread-wear rule, curvature above 300,
    # a downhill too gentle to need brakes.
    v = new_inputs()
    road(v, 0, 8, 2, 1, 60, 450, 1500, 1)
    collect(v, 8)
    v[28] = 6000
    v[52], v[53], v[55], v[56], v[57], v[58] = 80000, 2000, 12, 1, 400000, 0
    prices(v)
    return v


def case_heavy_truck_descent():
    # Class 10 on a straight 12% descent: trigonometric branch, braking, lowest negative power.
    v = new_inputs()
    road(v, 1, 2.5, 1, 12, 40, 0, 200, 0)
    collect(v, 10)
    v[28] = 20000
    v[52], v[53], v[55], v[56], v[57], v[58] = 120000, 2500, 10, 0, 600000, 0
    prices(v)
    return v


def case_bus_fixed_speed():
    # Class 5 bus at a fixed 60 km/h: tread wear, exponential parts with a labour roughness term.
    v = new_inputs()
    road(v, 1, 5, 3, 3, 50, 60, 300, 1)
    collect(v, 5)
    v[28] = 3000
    v[52], v[53], v[55], v[56], v[57], v[58] = 90000, 3000, 8, 0, 300000, 40
    v[102], v[103] = 1, 60
    prices(v)
    return v


def case_car_rough_rule2():
    # Class 2 car on a very rough road with engine-speed rule 2: capped tire line, tangent parts.
    v = new_inputs()
    road(v, 0, 16, 5, 5, 50, 80, 1200, 0)
    collect(v, 2)
    v[101] = 2
    v[52], v[53], v[55], v[56], v[57], v[58] = 25000, 600, 9, 0, 90000, 2.5
    prices(v)
    return v


CASES = [
    ("car_hilly", case_car_hilly),
    ("truck_winding", case_truck_winding),
    ("heavy_truck_descent", case_heavy_truck_descent),
    ("bus_fixed_speed", case_bus_fixed_speed),
    ("car_rough_rule2", case_car_rough_rule2),
]


# (b, cd) pairs for the downhill solution on its own.
ROOT_CASES = [(15000, 500), (15000, -300), (15000, -1000), (-15000, -1000), (0, -100)]


def main():
    for b, cd in ROOT_CASES:
        root, note = downhill_root(f32(b), f32(cd))
        print("// downhill root b %g, cd %g: %.9g (%s)" % (b, cd, root, note))
    for name, build in CASES:
        v = build()
        for i in range(1, 109):
            v[i] = f32(v[i])
        R, notes = model(v)
        print("// %s: %s" % (name, "; ".join(notes)))
        figures = ["%.9g" % R[i] for i in range(2, 71)]
        print("{%s}," % ", ".join(figures))


if __name__ == "__main__":
    main()
