#!/usr/bin/env python3
"""The layer check refuses a wrong-way include whatever its spelling and accepts the
downward ones, by the graph of src/layers.txt."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check_layers.py"
LAYERS = (ROOT / "src" / "layers.txt").read_text()


def run_check(files: dict[str, str], layers: str = LAYERS,
              outside: dict[str, str] | None = None) -> subprocess.CompletedProcess:
    """Runs the check on a tree of `files` under src/ (and `outside` beside src/)."""
    with tempfile.TemporaryDirectory() as root:
        pathlib.Path(root, "src").mkdir()
        pathlib.Path(root, "src", "layers.txt").write_text(layers)
        for base, tree in (("src", files), (".", outside or {})):
            for name, text in tree.items():
                path = pathlib.Path(root, base, name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
        return subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)


# Headers that the cases below include, as the real tree holds them.
HEADERS = {"shell/app.h": "", "output/table_run.h": "", "help/help_topics.h": "",
           "core/labels.h": "", "core/help_file_format.h": "", "model/stages.h": "",
           "layouts/document.h": "", "network/sections_run.h": "", "analyses/sensitivity_rows.h": "",
           "platform/tty/curses_api.h": ""}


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

    def test_every_spelling_of_a_wrong_way_include_is_refused(self):
        # (including file, include line): each lands in a folder its row does not build on.
        cases = [
            ("model/speed.h", '#include "shell/app.h"'),
            ("model/speed.h", "#include <shell/app.h>"),
            ("model/speed.h", '#include "../shell/app.h"'),
            ("model/speed.h", '#include "../model/../shell/app.h"'),
            ("model/speed.h", "#include <core/../shell/app.h>"),
            ("model/speed.h", '#  include   "shell/app.h"'),
            ("model/speed.h", '#include "shell\\app.h"'),
            ("model/speed.h", "#include <shell/not_yet_written.h>"),
            ("model/speed.h", '#include "../shell/not_yet_written.h"'),
            ("layouts/table.cpp", '#include "../network/sections_run.h"'),
            ("analyses/grid.cpp", "#include <layouts/document.h>"),
            ("core/labels.cpp", '#include "../platform/tty/curses_api.h"'),
        ]
        for including, line in cases:
            with self.subTest(including=including, line=line):
                run = run_check({**HEADERS, including: line + "\n"})
                self.assertEqual(run.returncode, 1, run.stdout)
                self.assertIn(f"src/{including}:1", run.stdout)

    def test_downward_includes_pass_whatever_their_spelling(self):
        run = run_check({**HEADERS, "model/speed.h": "\n".join([
            '#include "../core/labels.h"', "#include <core/labels.h>",
            '#include "stages.h"', '#include "../model/stages.h"', "#include <vector>",
            "#include <CLI/CLI.hpp>"]) + "\n"})
        self.assertEqual(run.returncode, 0, run.stdout)

    def test_an_include_that_reaches_outside_src_is_refused(self):
        for line in ('#include "../../tests/support/scratch.h"',
                     "#include <../tests/support/scratch.h>"):
            with self.subTest(line=line):
                run = run_check({"model/speed.h": line + "\n"},
                                outside={"tests/support/scratch.h": ""})
                self.assertEqual(run.returncode, 1, run.stdout)
                self.assertIn("src/model/speed.h:1", run.stdout)
                self.assertIn("outside src/", run.stdout)

    def test_the_command_line_programs_include_no_interactive_library(self):
        # gux-calc and the Python module have the same row; gux-calc's folder is also an
        # include folder of its own, from which <../../shell/app.h> reaches the shell.
        for program in ("apps/gux-calc", "apps/python"):
            for line in ('#include "shell/app.h"', "#include <shell/app.h>",
                         '#include "../../shell/app.h"', "#include <../../shell/app.h>",
                         '#include "output/table_run.h"', '#include "help/help_topics.h"',
                         '#include "platform/tty/curses_api.h"'):
                with self.subTest(program=program, line=line):
                    run = run_check({**HEADERS, f"{program}/command.cpp": line + "\n"})
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertIn(f"src/{program}/command.cpp:1", run.stdout)
            with self.subTest(program=program, includes="downward"):
                run = run_check({**HEADERS, f"{program}/beside.h": "", f"{program}/c.cpp": "\n".join([
                    '#include "layouts/document.h"', '#include "network/sections_run.h"',
                    '#include "analyses/sensitivity_rows.h"', '#include "core/labels.h"',
                    '#include "model/stages.h"', '#include "beside.h"']) + "\n"})
                self.assertEqual(run.returncode, 0, run.stdout)

    def test_the_help_file_generator_includes_only_the_help_file_format_and_below(self):
        run = run_check({**HEADERS, "apps/make-help-file/gen.cpp":
                         '#include "core/help_file_format.h"\n#include "help/help_topics.h"\n'})
        self.assertEqual(run.returncode, 1)
        self.assertIn("src/apps/make-help-file/gen.cpp:2", run.stdout)
        self.assertNotIn("gen.cpp:1", run.stdout)

    def test_a_folder_without_a_row_is_refused(self):
        for name in ("extra/x.cpp", "apps/tool/main.cpp", "loose.h"):
            with self.subTest(name=name):
                run = run_check({name: ""})
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"src/{name}", run.stdout)

    def test_a_graph_with_a_cycle_or_an_unknown_folder_is_refused(self):
        for layers in ("a gux_a b\nb gux_b a\n", "a gux_a nowhere\n", "a\n"):
            with self.subTest(layers=layers):
                run = run_check({"a/x.cpp": ""}, layers=layers)
                self.assertEqual(run.returncode, 1, run.stdout)


if __name__ == "__main__":
    unittest.main()
