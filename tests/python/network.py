"""A generated road network for the costing tests: a sections file's text and its vehicles."""
import numpy as np

from conftest import vehicle

VEHICLE_FILES = ["CAR.GUX", "BUS.GUX", "TRUCK.GUX"]


def save_vehicles(directory):
    for name, data_set in zip(VEHICLE_FILES, [vehicle(2), vehicle(5), vehicle(8, V4=5)]):
        data_set.save(directory / name)
    return list(VEHICLE_FILES)


def sections_csv(count, seed=7):
    """`count` sections varying the road, some set to fail: a drag coefficient of zero
    (division by zero) or no roughness (Compute's note). Ids
    carry commas and quotes now and then."""
    rng = np.random.default_rng(seed)
    lines = ["id,V3,V4,V5,V6,V7,V8,V10,V11,V32"]
    for k in range(count):
        ident = f'"S{k}, part ""{k % 3}"""' if k % 97 == 0 else f"S{k}"
        roughness = "0" if k % 211 == 5 else f"{rng.integers(10, 160) / 10:g}"
        drag = "0" if k % 173 == 3 else f"{rng.integers(30, 90) / 100:g}"
        cells = [ident, str(int(k % 7 != 0)), roughness, str(rng.integers(0, 9)),
                 str(rng.integers(0, 9)), str(rng.integers(0, 101)), str(rng.integers(0, 700)),
                 str(rng.integers(0, 4000)), str(int(k % 5 == 0)), drag]
        lines.append(",".join(cells))
    return "\r\n".join(lines) + "\r\n"
