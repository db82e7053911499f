"""Ctrl-C during gux.cost_sections: the calling thread takes the signal between batches,
at one job as on several, stops the workers and raises KeyboardInterrupt long before the
costing would end, with no thread of the costing left running."""
import os
import signal
import subprocess
import sys

import pytest

CHILD = r"""
import os, sys, threading, time
import numpy as np
import gux
sys.path.insert(0, sys.argv[2])
from conftest import vehicle

rows = int(sys.argv[3])
sections = {"V4": np.full(rows, 3.0, dtype=np.float32)}
car = vehicle(2)
threads = len(os.listdir("/proc/self/task"))


def announce():
    # The costing is under way once a thread of its own runs beside this one.
    while len(os.listdir("/proc/self/task")) <= threads + 1:
        time.sleep(0.001)
    print("costing", flush=True)


watcher = threading.Thread(target=announce, daemon=True)
watcher.start()
try:
    gux.cost_sections(sections, [car], results=[13], jobs=int(sys.argv[1]))
    print("finished", flush=True)
except KeyboardInterrupt:
    watcher.join()
    # The interpreter's own threads only: every costing thread is gone.
    print("interrupted", len(os.listdir("/proc/self/task")) - threads, flush=True)
"""

# Enough sections that the costing takes most of a second on two threads: far longer than
# the signal takes to reach it once the costing's thread is seen, so an interrupt that
# waited for the costing to end would read "finished".
ROWS = 12_000_000


@pytest.mark.parametrize("jobs", [1, 2])
def test_ctrl_c_stops_the_costing_before_it_ends(jobs):
    tests = os.path.dirname(os.path.abspath(__file__))
    child = subprocess.Popen([sys.executable, "-c", CHILD, str(jobs), tests, str(ROWS)],
                             stdout=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "costing\n"
        child.send_signal(signal.SIGINT)
        line = child.stdout.readline()
        assert child.wait(timeout=60) == 0
    finally:
        child.kill()
        child.wait()
    assert line == "interrupted 0\n"
