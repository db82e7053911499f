"""Ctrl-C during gux.cost_sections: the calling thread takes the signal between batches,
at one job as on several, stops the workers and raises KeyboardInterrupt at once, with no
thread of the costing left running."""
import os
import signal
import subprocess
import sys
import time

import pytest

CHILD = r"""
import os, sys
import numpy as np
import gux
sys.path.insert(0, sys.argv[2])
from conftest import vehicle

rows = int(sys.argv[3])
sections = {"V4": np.full(rows, 3.0, dtype=np.float32)}
car = vehicle(2)
threads = len(os.listdir("/proc/self/task"))
print("costing", flush=True)
try:
    gux.cost_sections(sections, [car], results=[13], jobs=int(sys.argv[1]))
    print("finished", flush=True)
except KeyboardInterrupt:
    # The interpreter's own threads only: every costing thread is gone.
    print("interrupted", len(os.listdir("/proc/self/task")) - threads, flush=True)
"""

# Enough sections that the costing takes seconds on one thread, more than one on two.
ROWS = 12_000_000


@pytest.mark.parametrize("jobs", [1, 2])
def test_ctrl_c_stops_the_costing_within_a_fraction_of_a_second(jobs):
    tests = os.path.dirname(os.path.abspath(__file__))
    child = subprocess.Popen([sys.executable, "-c", CHILD, str(jobs), tests, str(ROWS)],
                             stdout=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "costing\n"
        time.sleep(0.2)  # into the costing
        child.send_signal(signal.SIGINT)
        sent = time.monotonic()
        line = child.stdout.readline()
        taken = time.monotonic() - sent
        assert child.wait(timeout=60) == 0
    finally:
        child.kill()
        child.wait()
    assert line == "interrupted 0\n"
    assert taken < 0.5
