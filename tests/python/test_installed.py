"""The module as `make install` puts it under a prefix: imported from there by Debian's
python3 with PYTHONPATH, from a directory without a language file."""
import os
import subprocess
import sys

from conftest import BUILD_DIR

SCRIPT = """
import pathlib, sys, gux, gux.dask
prefix = pathlib.Path(sys.argv[1]).resolve()
assert pathlib.Path(gux.__file__).resolve().is_relative_to(prefix), gux.__file__
labels = gux.result_labels()
assert labels[13].strip().startswith("Total cost"), labels[13]
truck = gux.DataSet.defaults(8)
for i, value in {4: 3, 52: 60000, 53: 1500, 55: 10, 63: 40000, 64: 0.8}.items():
    truck[i] = value
print(gux.compute(truck)[13])
"""


def test_the_installed_module_imports_and_finds_its_labels(tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", str(BUILD_DIR), "--prefix", str(prefix)], check=True,
                   capture_output=True, timeout=120)
    work = tmp_path / "work"
    work.mkdir()
    env = {"PYTHONPATH": str(prefix / "lib" / "python3" / "dist-packages"), "PATH": "/usr/bin:/bin"}
    # A sanitized build's runtimes, preloaded into the interpreter as for the other tests.
    env.update({k: v for k, v in os.environ.items() if k in ("LD_PRELOAD", "ASAN_OPTIONS")})
    done = subprocess.run([sys.executable, "-c", SCRIPT, str(prefix)], cwd=work,
                          capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0, done.stderr
    assert float(done.stdout) > 0
