#!/usr/bin/env python3
"""The layer check refuses a wrong-way include whatever its spelling and accepts the
downward ones, by the graph of src/layers.txt. Each case's tree is compiled for real, as
the build compiles src/ (every .cpp, and every header in a unit of its own under
header_units/), so that the check reads what the compiler opened."""
import json
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check_layers.py"
LAYERS = (ROOT / "src" / "layers.txt").read_text()
COMPILER = os.environ.get("CXX") or shutil.which("c++") or "g++"


def build_tree(root: pathlib.Path, skip: set[str], built_only: set[str] | None) -> None:
    """Writes build/build.ninja for the tree under root/src, builds it (all of it, or the
    units of `built_only`) and writes compile_commands.json. Files of `skip` get no unit."""
    src, build = root / "src", root / "build"
    edges = []
    for folder, subfolders, files in os.walk(src):
        subfolders.sort()
        for name in sorted(files):
            relative = pathlib.Path(folder, name).relative_to(src).as_posix()
            if relative in skip or not name.endswith((".cpp", ".h")):
                continue
            source = src / relative
            if name.endswith(".h"):
                source = build / "header_units" / f"{relative}.cpp"
                source.parent.mkdir(parents=True, exist_ok=True)
                source.write_text(f'#include "{relative}"\n')
            flags = f"-I{src}"
            if relative.startswith("apps/gux-calc/"):
                flags += f" -I{src}/apps/gux-calc"  # the program's own include folder
            edges.append((relative, source, flags))
    build.mkdir(exist_ok=True)
    lines = ["rule cxx",
             f"  command = {COMPILER} -std=c++20 -Wall -Werror $flags -MD -MF $out.d -c $in -o $out",
             "  depfile = $out.d", "  deps = gcc"]
    for relative, source, flags in edges:
        lines += [f"build obj/{relative}.o: cxx {source}", f"  flags = {flags}"]
    (build / "build.ninja").write_text("\n".join(lines) + "\n")
    targets = [f"obj/{relative}.o" for relative in built_only or ()]
    run = subprocess.run(["ninja", "-C", str(build), "-j", "4", *targets], capture_output=True,
                         text=True, check=False)
    if run.returncode != 0:
        raise AssertionError(f"the fixture does not compile:\n{run.stdout}{run.stderr}")
    database = subprocess.run(["ninja", "-C", str(build), "-t", "compdb", "cxx"],
                              capture_output=True, text=True, check=True).stdout
    (build / "compile_commands.json").write_text(database)


def run_check(files: dict[str, str], layers: str = LAYERS, outside: dict[str, str] | None = None,
              links: dict[str, str] | None = None, skip: set[str] = frozenset(),
              built_only: set[str] | None = None, depfiles: bool = False,
              unbuilt: tuple[str, ...] = ()) -> subprocess.CompletedProcess:
    """Runs the check on a built tree of `files` under src/ (and `outside` beside src/),
    with symbolic links `links` (name: what it points to). `depfiles`: the build keeps the
    compiler's depfiles instead of ninja's deps log, as other generators do."""
    with tempfile.TemporaryDirectory() as temporary:
        root = pathlib.Path(temporary)
        (root / "src").mkdir()
        (root / "src" / "layers.txt").write_text(layers)
        for base, tree in (("src", files), (".", outside or {})):
            for name, text in tree.items():
                path = root / base / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
        for name, points_to in (links or {}).items():
            (root / "src" / name).parent.mkdir(parents=True, exist_ok=True)
            os.symlink(points_to, root / "src" / name)
        build = root / "build"
        build_tree(root, set(skip), built_only)
        if depfiles:
            # The same commands run one by one, leaving their depfiles, without ninja.
            for entry in json.loads((build / "compile_commands.json").read_text()):
                subprocess.run(shlex.split(entry["command"]), cwd=entry["directory"], check=True)
            (build / "build.ninja").unlink()
        unbuilt_args = [word for folder in unbuilt for word in ("--unbuilt", folder)]
        return subprocess.run([sys.executable, str(CHECK), str(root), str(build), *unbuilt_args],
                              capture_output=True, text=True)


# Headers that the cases below include, as the real tree holds them.
HEADERS = {"shell/app.h": "", "output/table_run.h": "", "help/help_topics.h": "",
           "core/labels.h": "", "core/help_file_format.h": "", "model/stages.h": "",
           "layouts/document.h": "", "network/sections_run.h": "", "analyses/sensitivity_rows.h": "",
           "platform/tty/curses_api.h": "", "platform/screen.h": ""}


class LayerCheck(unittest.TestCase):
    def assertRefused(self, run: subprocess.CompletedProcess, *names: str) -> None:
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        for name in names:
            self.assertIn(name, run.stdout)

    def test_model_including_a_shell_header_is_refused(self):
        run = run_check({"shell/app.h": "", "model/speed.h": '#include "shell/app.h"\n'})
        self.assertRefused(run, "src/model/speed.h opened src/shell/app.h")

    def test_feature_including_a_sibling_feature_is_refused(self):
        run = run_check({"sensitivity/range.h": "",
                         "tables/menu.cpp": '#include <string>\n#include "sensitivity/range.h"\n'})
        self.assertRefused(run, "src/tables/menu.cpp opened src/sensitivity/range.h")

    def test_codec_may_not_reach_the_shell_nor_the_terminal_backend_reach_core(self):
        run = run_check({**HEADERS, "files/x.h": "", "codec/f.cpp": '#include "files/x.h"\n',
                         "platform/tty/t.cpp": '#include "core/labels.h"\n'})
        self.assertRefused(run, "src/codec/f.cpp opened src/files/x.h",
                           "src/platform/tty/t.cpp opened src/core/labels.h")

    def test_downward_and_local_includes_pass(self):
        run = run_check({**HEADERS, "tables/menu.h": "", "help/help.h": "", "tables/near.h": "",
                         "tables/menu.cpp": '#include "output/table_run.h"\n#include "near.h"\n',
                         "apps/gux/main.cpp": '#include "tables/menu.h"\n#include "help/help.h"\n',
                         "platform/tty/t.cpp": '#include "platform/screen.h"\n'})
        self.assertEqual(run.returncode, 0, run.stdout)

    def test_every_spelling_of_a_wrong_way_include_is_refused(self):
        # (including file, its text): each opens a file of a folder its row does not build on.
        cases = [
            ("model/speed.h", '#include "shell/app.h"'),
            ("model/speed.h", "#include <shell/app.h>"),
            ("model/speed.h", '#include "../shell/app.h"'),
            ("model/speed.h", '#include "../model/../shell/app.h"'),
            ("model/speed.h", "#include <core/../shell/app.h>"),
            ("model/speed.h", '#  include   "shell/app.h"'),
            ("model/speed.h", '/**/ #include "shell/app.h"'),
            ("model/speed.h", '/* a note */ # /* more */ include "shell/app.h"'),
            ("model/speed.h", '%:include "shell/app.h"'),
            ("model/speed.h", '#inc\\\nlude "shell/\\\napp.h"'),
            ("model/speed.h", '#define SPEED_NEEDS "shell/app.h"\n#include SPEED_NEEDS'),
            ("model/speed.h", "#define SPEED_PART(name) <shell/name.h>\n#include SPEED_PART(app)"),
            ("model/speed.cpp", '/**/ #include "shell/app.h"'),
            ("layouts/table.cpp", '#include "../network/sections_run.h"'),
            ("analyses/grid.cpp", "#include <layouts/document.h>"),
            ("core/labels.cpp", '#include "../platform/tty/curses_api.h"'),
        ]
        # One tree, each case in a file of its own, each refused on its own line.
        files = {f"{including.replace('.', f'_{number}.')}": text + "\n"
                 for number, (including, text) in enumerate(cases)}
        run = run_check({**HEADERS, **files})
        self.assertEqual(run.returncode, 1, run.stdout)
        for name, text in files.items():
            with self.subTest(text=text):
                self.assertIn(f"src/{name} opened src/", run.stdout)

    def test_a_file_of_any_suffix_is_judged(self):
        cases = [
            # A model file of its own suffix that includes the shell, included by a header.
            ({"model/speed.inl": '#include "shell/app.h"\n', "model/speed.h": '#include "speed.inl"\n'},
             "src/model/speed.h opened src/shell/app.h"),
            # A shell file of another suffix included by the model.
            ({"shell/table.inl": "", "model/speed.cpp": '#include "shell/table.inl"\n'},
             "src/model/speed.cpp opened src/shell/table.inl"),
            ({"shell/rows.inc": "", "model/speed.cpp": '#include "../shell/rows.inc"\n'},
             "src/model/speed.cpp opened src/shell/rows.inc"),
        ]
        for files, refusal in cases:
            with self.subTest(refusal=refusal):
                self.assertRefused(run_check({**HEADERS, **files}), refusal)

    def test_a_file_is_judged_by_where_it_really_lives(self):
        cases = [
            # A folder of the model that is a link to the shell.
            ({"model/view": "../shell"}, {"model/speed.h": '#include "view/app.h"\n'},
             "src/model/speed.h opened src/shell/app.h"),
            # A header of the model that is a link to one of the shell.
            ({"model/app.h": "../shell/app.h"}, {"model/speed.cpp": '#include "app.h"\n'},
             "opened src/shell/app.h"),
        ]
        for links, files, refusal in cases:
            with self.subTest(links=links):
                self.assertRefused(run_check({**HEADERS, **files}, links=links), refusal)

    def test_a_refusal_names_the_file_that_can_mend_it(self):
        # speed.cpp opens the shell only through speed.h, and the shell's menu only through
        # app.h: one line, for speed.h's include of app.h.
        run = run_check({**HEADERS, "shell/menu.h": "", "shell/app.h": '#include "menu.h"\n',
                         "model/speed.h": '#include "shell/app.h"\n',
                         "model/speed.cpp": '#include "speed.h"\n'})
        self.assertRefused(run, "src/model/speed.h opened src/shell/app.h")
        self.assertNotIn("speed.cpp", run.stdout)
        self.assertNotIn("menu.h", run.stdout)

    def test_downward_includes_pass_whatever_their_spelling(self):
        run = run_check({**HEADERS, "model/speed.h": "\n".join([
            '#include "../core/labels.h"', "#include <core/labels.h>", "%:include <core/labels.h>",
            '#include "stages.h"', '#include "../model/stages.h"', "#include <vector>"]) + "\n"})
        self.assertEqual(run.returncode, 0, run.stdout)

    def test_an_include_that_reaches_outside_src_is_refused(self):
        for line in ('#include "../../tests/support/scratch.h"',
                     "#include <../tests/support/scratch.h>"):
            with self.subTest(line=line):
                run = run_check({"model/speed.h": line + "\n"},
                                outside={"tests/support/scratch.h": ""})
                self.assertRefused(run, "src/model/speed.h opened tests/support/scratch.h",
                                   "outside src/")

    def test_the_command_line_programs_include_no_interactive_library(self):
        # gux-calc and the Python module have the same row; gux-calc's folder is also an
        # include folder of its own, from which <../../shell/app.h> reaches the shell.
        for program in ("apps/gux-calc", "apps/python"):
            lines = ['#include "shell/app.h"', '#include "../../shell/app.h"',
                     '#include "output/table_run.h"', '#include "help/help_topics.h"',
                     '#include "platform/tty/curses_api.h"']
            if program == "apps/gux-calc":
                lines.append("#include <../../shell/app.h>")
            files = {f"{program}/command_{number}.cpp": line + "\n"
                     for number, line in enumerate(lines)}
            run = run_check({**HEADERS, **files})
            self.assertEqual(run.returncode, 1, run.stdout)
            for name, line in files.items():
                with self.subTest(program=program, line=line):
                    self.assertIn(f"src/{name} opened src/", run.stdout)
            with self.subTest(program=program, includes="downward"):
                run = run_check({**HEADERS, f"{program}/beside.h": "", f"{program}/c.cpp": "\n".join([
                    '#include "layouts/document.h"', '#include "network/sections_run.h"',
                    '#include "analyses/sensitivity_rows.h"', '#include "core/labels.h"',
                    '#include "model/stages.h"', '#include "beside.h"']) + "\n"})
                self.assertEqual(run.returncode, 0, run.stdout)

    def test_the_help_file_generator_includes_only_the_help_file_format_and_below(self):
        run = run_check({**HEADERS, "apps/make-help-file/gen.cpp":
                         '#include "core/help_file_format.h"\n#include "help/help_topics.h"\n'})
        self.assertRefused(run, "src/apps/make-help-file/gen.cpp opened src/help/help_topics.h")
        self.assertNotIn("help_file_format", run.stdout)

    def test_the_depfiles_of_other_generators_are_read_as_the_deps_log(self):
        run = run_check({**HEADERS, "model/speed.h": '%:include "shell/app.h"\n'}, depfiles=True)
        self.assertRefused(run, "src/model/speed.h opened src/shell/app.h")
        run = run_check({**HEADERS, "model/speed.h": '#include "core/labels.h"\n'}, depfiles=True)
        self.assertEqual(run.returncode, 0, run.stdout)

    def test_a_file_the_build_does_not_compile_is_refused(self):
        # Without its unit, what a header includes would never be judged.
        run = run_check({**HEADERS, "model/speed.h": '#include "shell/app.h"\n'},
                        skip={"model/speed.h"})
        self.assertRefused(run, "src/model/speed.h: the build compiles no translation unit")
        # A folder whose target this build does not make is not asked for.
        run = run_check({**HEADERS, "apps/python/module.cpp": ""}, skip={"apps/python/module.cpp"},
                        unbuilt=("apps/python",))
        self.assertEqual(run.returncode, 0, run.stdout)

    def test_a_unit_not_compiled_yet_is_refused(self):
        run = run_check({**HEADERS, "model/speed.cpp": ""}, built_only={"core/labels.h"})
        self.assertRefused(run, "src/model/speed.cpp: not compiled yet")

    def test_a_folder_without_a_row_is_refused(self):
        for name in ("extra/x.cpp", "apps/tool/main.cpp", "loose.h", "extra/x.inl"):
            with self.subTest(name=name):
                run = run_check({name: ""})
                self.assertRefused(run, f"src/{name}: its folder has no row")

    def test_a_graph_with_a_cycle_or_an_unknown_folder_is_refused(self):
        for layers in ("a gux_a b\nb gux_b a\n", "a gux_a nowhere\n", "a\n"):
            with self.subTest(layers=layers):
                run = run_check({"a/x.cpp": ""}, layers=layers)
                self.assertEqual(run.returncode, 1, run.stdout)


if __name__ == "__main__":
    unittest.main()
