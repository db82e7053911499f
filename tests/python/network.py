"""A generated road network for the costing tests: a sections file's text, its baseline and
its vehicles."""
import numpy as np

from conftest import vehicle

VEHICLE_FILES = ["CAR.GUX", "BUS.GUX", "TRUCK.GUX"]


def save_vehicles(directory):
    for name, data_set in zip(VEHICLE_FILES, [vehicle(2), vehicle(5), vehicle(8, V4=5)]):
        data_set.save(directory / name)
    return list(VEHICLE_FILES)


def sections_csv(count, seed=7, traffic=True, baseline=False):
    """`count` sections varying the road, some set to fail: a drag coefficient of zero
    (division by zero), no annual distance (Compute's note), a fixed speed of zero (the
    speed note). Ids carry commas and quotes now and then. With `traffic`, a length and
    each vehicle's traffic; a `baseline` is the same network rougher, in reverse order,
    without traffic."""
    rng = np.random.default_rng(seed)
    header = ["id", "V3", "V4", "V5", "V6", "V7", "V8", "V10", "V11", "V32", "V52", "V102",
              "V103"]
    if traffic:
        header += ["length", "aadt.car", "aadt.Bus", "AADT.TRUCK"]
    lines = []
    for k in range(count):
        ident = f'"S{k}, part ""{k % 3}"""' if k % 97 == 0 else f"S{k}"
        roughness = rng.integers(10, 160) / 10 + (3 if baseline else 0)
        drag = "0" if k % 173 == 3 else f"{rng.integers(30, 90) / 100:g}"
        annual = "0" if k % 211 == 5 else str(rng.integers(20, 90) * 1000)
        fixed, speed = ("1", "0") if k % 257 == 9 else ("1", "45") if k % 263 == 4 else ("0", "0")
        cells = [ident, str(int(k % 7 != 0)), f"{min(roughness, 25):g}",
                 str(rng.integers(0, 9)), str(rng.integers(0, 9)), str(rng.integers(0, 101)),
                 str(rng.integers(0, 700)), str(rng.integers(0, 4000)), str(int(k % 5 == 0)),
                 drag, annual, fixed, speed]
        if traffic:
            cells += [f"{rng.integers(1, 400) / 10:g}", str(rng.integers(0, 20000)),
                      str(rng.integers(0, 300)), str(rng.integers(0, 3000))]
        lines.append(",".join(cells))
    if baseline:
        lines.reverse()
    return "\r\n".join([",".join(header)] + lines) + "\r\n"
