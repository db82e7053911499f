#!/usr/bin/env python3
"""The layer check refuses a wrong-way include and accepts the downward ones."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"


def run_check(files: dict[str, str]) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, "src", name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    def test_model_including_a_shell_header_is_refused(self):
        run = run_check({"shell/app.h": "", "model/speed.h": '#include "shell/app.h"\n'})
        self.assertEqual(run.returncode, 1)
        self.assertIn("src/model/speed.h:1", run.stdout)

    def test_feature_including_a_sibling_feature_is_refused(self):
        run = run_check({"sensitivity/range.h": "",
                         "tables/menu.cpp": '#include <string>\n#include "sensitivity/range.h"\n'})
        self.assertEqual(run.returncode, 1)
        self.assertIn("src/tables/menu.cpp:2", run.stdout)

    def test_codec_may_not_reach_the_shell_nor_the_terminal_backend_reach_core(self):
        run = run_check({"codec/f.cpp": '#include "files/x.h"\n',
                         "platform/tty/t.cpp": '#include "core/labels.h"\n'})
        self.assertEqual(run.returncode, 1)
        self.assertIn("src/codec/f.cpp:1", run.stdout)
        self.assertIn("src/platform/tty/t.cpp:1", run.stdout)

    def test_downward_and_local_includes_pass(self):
        run = run_check({"tables/menu.cpp": '#include "output/table_run.h"\n#include "near.h"\n',
                         "apps/gux/main.cpp": '#include "tables/menu.h"\n#include "help/help.h"\n',
                         "platform/tty/t.cpp": '#include "platform/screen.h"\n'})
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
