#!/usr/bin/env python3
"""The appraisal's figures for the cases of appraisal_streams_test.cpp and
appraisal_irr_test.cpp, worked from the textbook formulas: exact fractions for the money,
closed-form and Newton roots for the rates. Run it to see the numbers the tests pin."""
from fractions import Fraction as F
import math


def pv(stream, rate):
    return sum(F(v) / (1 + F(rate)) ** t for t, v in enumerate(stream))


def newton_irr(stream, guess):
    r = guess
    for _ in range(200):
        f = sum(v / (1 + r) ** t for t, v in enumerate(stream))
        d = sum(-t * v / (1 + r) ** (t + 1) for t, v in enumerate(stream))
        r -= f / d
    return r


def section_over_three_years():
    # One vehicle; base and alternative rougher each year (their R13 per 1000 vkm as the
    # model would give them), same length 2 km, traffic 1000 growing 5 % in both.
    r13_base = [300, 320, 340]
    r13_alt = [250, 255, 260]
    time_base = [120, 124, 128]  # R18 + R19
    time_alt = [110, 111, 112]
    length = F(2)
    traffic = [F(1000) * F(105, 100) ** t for t in range(3)]
    benefit = [365 * (F(b) / 1000 * length - F(a) / 1000 * length) * traffic[t]
               for t, (b, a) in enumerate(zip(r13_base, r13_alt))]
    time = [365 * (F(b) / 1000 * length - F(a) / 1000 * length) * traffic[t]
            for t, (b, a) in enumerate(zip(time_base, time_alt))]
    capital, maintenance, residual = F(100000), F(2000 - 5000), F(20000)
    rate = F(1, 10)
    d = [1 / (1 + rate) ** t for t in range(4)]
    pvub = sum(benefit[t] * d[t + 1] for t in range(3))
    pvtime = sum(time[t] * d[t + 1] for t in range(3))
    pvm = sum(-maintenance * d[t + 1] for t in range(3))
    pvr = residual * d[3]
    npv = pvub + pvm + pvr - capital
    nb = [-capital] + [benefit[t] - maintenance for t in range(3)]
    nb[3] += residual
    print("three years: benefit", [float(b) for b in benefit])
    print("  net benefit", [float(x) for x in nb])
    print("  pv_user_benefit %.17g pv_operating_saving %.17g pv_time_saving %.17g" %
          (pvub, pvub - pvtime, pvtime))
    print("  pv_maintenance_saving %.17g pv_residual %.17g npv %.17g" % (pvm, pvr, npv))
    print("  bcr %.17g npv_cost_ratio %.17g fyrr %.17g" %
          (pvub / (capital - pvm - pvr), npv / capital, (benefit[0] - maintenance) / capital))
    print("  switch_benefits %.17g switch_capital %.17g" % (-npv / pvub, npv / (capital - pvr)))
    print("  irr %.17g (pv there %.3g)" % (newton_irr([float(x) for x in nb], 0.1),
                                          float(pv(nb, newton_irr([float(x) for x in nb], 0.1)))))


def irr_cases():
    print("irr [-100, 60, 60]: %.17g" % ((60 + math.sqrt(60 * 60 + 4 * 100 * 60)) / 200 - 1))
    print("irr [-100, 50, 40]: %.17g" % ((50 + math.sqrt(50 * 50 + 4 * 100 * 40)) / 200 - 1))
    print("irr [-100, 50, -10, 100]: %.17g" % newton_irr([-100, 50, -10, 100], 0.1))
    print("irr [-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e6]: %.17g" % (1e6 ** 0.1 - 1))


if __name__ == "__main__":
    section_over_three_years()
    irr_cases()
