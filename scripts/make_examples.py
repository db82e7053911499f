#!/usr/bin/env python3
"""Writes the data files of examples/: a car, a bus and a truck on a paved road, and a road.

Each vehicle starts from its class's defaults as collecting them leaves a data set (the
program's own table, through the gux module), then gets the road, an ordinary load, its
use and economic prices (US dollars without taxes and duties) entered as value entry
enters them, so the inputs that hang on the road are derived as the program derives them.
The road file is a gravel road carrying the car: the fleet table runs its vehicles on the
road of a complete data set, one that Compute accepts.

    PYTHONPATH=build/python python3 scripts/make_examples.py examples
    PYTHONPATH=build/python python3 scripts/make_examples.py --check examples
"""
import argparse
import os
import sys
import tempfile

import gux

# Page 1: a paved two-lane road in rolling country, fair roughness.
ROAD = {3: 1, 4: 4, 5: 3, 6: 3, 7: 50, 8: 80, 10: 300, 11: 0}
# A gravel road in hilly country, rough.
GRAVEL_ROAD = {3: 0, 4: 10, 5: 5, 6: 5, 7: 50, 8: 200, 10: 300, 11: 0}

# (file, class, title, the vehicle's own values by V number, in entry order).
VEHICLES = [
    ("car.GUX", 2, "Medium car, economic prices (USD)",
     {28: 150,                                                   # driver and a passenger
      52: 20000, 53: 550, 55: 10, 56: 1, 57: 100000, 58: 2,      # use
      63: 16000, 64: 0.62, 65: 4, 66: 70, 67: 0, 68: 2.5,        # prices
      69: 6, 70: 0, 71: 8, 72: 0}),
    ("bus.GUX", 5, "Bus, economic prices (USD)",
     {28: 2500,                                                  # 35 passengers
      52: 80000, 53: 2500, 55: 8, 56: 1, 57: 300000, 58: 35,
      63: 110000, 64: 0.58, 65: 4, 66: 280, 67: 5, 68: 1.2,
      69: 6, 70: 0, 71: 8, 72: 0.03}),
    ("truck.GUX", 9, "Heavy truck, economic prices (USD)",
     {28: 8000,                                                  # 8 t of goods
      52: 70000, 53: 2000, 55: 12, 56: 1, 57: 400000, 58: 0,
      63: 95000, 64: 0.58, 65: 4, 66: 320, 67: 4, 68: 0,
      69: 6, 70: 0.5, 71: 8, 72: 0.03}),
]


def data_set(road, vehicle_class, title, values):
    ds = gux.DataSet.defaults(vehicle_class)
    for index, value in list(road.items()) + list(values.items()):
        ds.enter(index, value)
    ds.title = title
    return ds


def data_sets():
    for name, vehicle_class, title, values in VEHICLES:
        yield name, data_set(ROAD, vehicle_class, title, values)
    _, car_class, _, car_values = VEHICLES[0]
    yield "road.GUX", data_set(GRAVEL_ROAD, car_class, "Gravel road, hilly, IRI 10 (medium car)",
                               car_values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail when a file differs from what this script writes")
    parser.add_argument("folder")
    args = parser.parse_args()
    stale = []
    with tempfile.TemporaryDirectory() as scratch:
        for name, ds in data_sets():
            target = os.path.join(args.folder, name)
            if not args.check:
                ds.save(target)
                continue
            ds.save(os.path.join(scratch, name))
            with open(os.path.join(scratch, name), "rb") as made:
                wanted = made.read()
            try:
                with open(target, "rb") as shipped:
                    same = shipped.read() == wanted
            except FileNotFoundError:
                same = False
            if not same:
                stale.append(target)
    for target in stale:
        print(f"{target} is not what scripts/make_examples.py writes: run it again",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
