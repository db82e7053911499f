#!/usr/bin/env python3
"""Rejects every file under src/ that the compiler opened against the layers of src/layers.txt.

Each folder of src/ named in src/layers.txt is one library or program; a file may include
headers of its own folder and of the folders its row builds on (and of everything those
build on), nothing else. A header-only include that goes the wrong way would build, so
this check is what keeps the layers apart.

It judges what the compiler opened, not what the text says: the build's own dependency
output (ninja's deps log, or the compiler's depfiles under another generator) lists every
file each translation unit opened, however the include was spelled (a comment before the
`#`, a digraph, a line splice, a macro, a file of any suffix, a path through a symbolic
link). Each file is judged by where it really lives. Headers are judged by translation
units of their own that the build compiles: BUILD/header_units/PATH.cpp holds only
`#include "PATH"` and stands for src/PATH, judged by PATH's folder. A file outside src/
but inside the source tree (tests, fuzz, the build) is refused; one outside it is a system
or library header.

Usage: check_layers.py SOURCE_DIR BUILD_DIR [--ninja NINJA] [--unbuilt FOLDER]...
(run after the build; exit status 1 when a file is refused). --unbuilt names a folder
whose target this build does not make, so that its files are not asked for.
"""
import argparse
import functools
import json
import os
import pathlib
import shlex
import subprocess
import sys

# Files that hold C++ and so must lie in a folder with a row.
SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inc", ".inl", ".ipp", ".tpp", ".c", ".cc",
                   ".cpp", ".cxx"}
# Files the build must compile (a header through its unit), so that each is judged.
COMPILED_SUFFIXES = {".cpp", ".h"}
HEADER_UNITS = "header_units"


class Graph:
    """The rows of src/layers.txt: each folder, its target and what it may include."""

    def __init__(self, text: str):
        self.targets: dict[str, str] = {}
        self.builds_on: dict[str, list[str]] = {}
        for number, line in enumerate(text.splitlines(), 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < 2:
                raise ValueError(f"layers.txt:{number}: a row names a folder and its target")
            folder, target, *below = words
            self.targets[folder] = target
            self.builds_on[folder] = below
        for folder, below in self.builds_on.items():
            for other in below:
                if other not in self.targets:
                    raise ValueError(f"layers.txt: {folder} builds on {other}, which has no row")
        self.allowed = {folder: self._closure(folder) for folder in self.targets}

    def _closure(self, folder: str) -> set[str]:
        seen = {folder}
        stack = list(self.builds_on[folder])
        while stack:
            other = stack.pop()
            if other == folder:
                raise ValueError(f"layers.txt: {folder} builds on itself")
            if other in seen:
                continue
            seen.add(other)
            stack.extend(self.builds_on[other])
        return seen

    def folder_of(self, relative: str) -> str | None:
        """The row a path under src/ belongs to: the longest folder that holds it."""
        parts = relative.split("/")[:-1]
        while parts:
            folder = "/".join(parts)
            if folder in self.targets:
                return folder
            parts.pop()
        return None


def inside(path: pathlib.Path, folder: pathlib.Path) -> str | None:
    """`path` relative to `folder` when it lies inside it, else None."""
    try:
        return path.relative_to(folder).as_posix()
    except ValueError:
        return None


class Unit:
    """One translation unit of the build: the file of src/ it judges, its object and what
    the compiler opened for it."""

    def __init__(self, judged: str, directory: pathlib.Path, output: str, depfile: str):
        self.judged = judged
        self.directory = directory
        self.output = output
        self.depfile = depfile
        self.opened: list[pathlib.Path] | None = None  # None: not compiled yet
        self.headers: set[str] = set()  # the files of src/ it opened, relative to src/


def compile_units(src: pathlib.Path, build: pathlib.Path) -> list[Unit]:
    """The translation units of compile_commands.json that judge a file of src/."""
    database = build / "compile_commands.json"
    try:
        entries = json.loads(database.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise ValueError(f"cannot read {database} (configure with "
                         f"CMAKE_EXPORT_COMPILE_COMMANDS=ON): {error}") from error
    units_dir = (build / HEADER_UNITS).resolve()
    units = []
    for entry in entries:
        directory = pathlib.Path(entry["directory"])
        source = (directory / entry["file"]).resolve()
        judged = inside(source, src)
        if judged is None:
            unit = inside(source, units_dir)
            if unit is None or not unit.endswith(".cpp"):
                continue  # tests, benchmarks, fuzz harnesses
            judged = unit[:-len(".cpp")]
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        output = entry.get("output") or words[words.index("-o") + 1]
        depfile = words[words.index("-MF") + 1] if "-MF" in words else output + ".d"
        units.append(Unit(judged, directory, output, depfile))
    return units


def read_ninja_deps(build: pathlib.Path, ninja: str, units: list[Unit]) -> None:
    """Fills each unit's opened files from ninja's deps log, whose names are relative to
    the build folder ninja runs in."""
    by_output = {os.path.relpath(unit.directory / unit.output, build): unit for unit in units}
    run = subprocess.run([ninja, "-C", str(build), "-t", "deps", *by_output],
                         capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise ValueError(f"ninja -t deps failed: {run.stderr.strip()}")
    current = None
    for line in run.stdout.splitlines():
        if not line.strip():
            continue
        if not line[0].isspace():
            name, _, state = line.partition(": ")
            current = by_output.get(name)
            if current is not None and "(VALID)" in state:
                current.opened = []
            else:
                current = None  # not compiled since its sources changed
        elif current is not None:
            current.opened.append(build / line.strip())


def read_depfiles(units: list[Unit]) -> None:
    """Fills each unit's opened files from the depfile the compiler wrote beside it."""
    for unit in units:
        try:
            text = (unit.directory / unit.depfile).read_text(encoding="utf-8")
        except OSError:
            continue
        words, word, chars = [], "", iter(text.replace("\\\n", " "))
        for char in chars:
            if char == "\\":
                following = next(chars, "")
                word += following if following in " #" else char + following
            elif char.isspace():
                if word:
                    words.append(word)
                word = ""
            else:
                word += char
        if word:
            words.append(word)
        # The first rule: "OBJECT: SOURCE HEADER..."; phony rules may follow.
        opened = []
        for word in words[1:]:
            if word.endswith(":"):
                break
            opened.append(unit.directory / word)
        unit.opened = opened


@functools.cache
def resolved(path: pathlib.Path) -> pathlib.Path:
    """Where a file really lives (units share most of what they open)."""
    return path.resolve()


def source_files(src: pathlib.Path) -> list[str]:
    """Every C++ file under src/, without following symbolic links to folders."""
    found = []
    for folder, subfolders, files in os.walk(src):
        subfolders.sort()
        for name in sorted(files):
            if pathlib.PurePath(name).suffix in SOURCE_SUFFIXES:
                found.append(inside(pathlib.Path(folder, name), src))
    return found


def check(root: pathlib.Path, build: pathlib.Path, graph: Graph, ninja: str,
          unbuilt: set[str]) -> list[str]:
    src = (root / "src").resolve()
    root = root.resolve()
    refused = []
    files = source_files(src)
    for relative in files:
        if graph.folder_of(relative) is None:
            refused.append(f"src/{relative}: its folder has no row in src/layers.txt")

    units = compile_units(src, build)
    if (build / "build.ninja").is_file():
        read_ninja_deps(build, ninja, units)
    else:
        read_depfiles(units)

    judged = {unit.judged for unit in units}
    for relative in files:
        folder = graph.folder_of(relative)
        if (folder is not None and folder not in unbuilt and relative not in judged
                and pathlib.PurePath(relative).suffix in COMPILED_SUFFIXES):
            refused.append(f"src/{relative}: the build compiles no translation unit of it, "
                           "so what it includes is never judged")

    # What each judged file opened against its folder's row.
    wrong: dict[str, dict[str, str]] = {}
    for unit in units:
        folder = graph.folder_of(unit.judged)
        if folder is None:
            continue
        if unit.opened is None:
            refused.append(f"src/{unit.judged}: not compiled yet ({unit.output}): "
                           "build first, then check")
            continue
        allowed = graph.allowed[folder]
        found = wrong.setdefault(unit.judged, {})
        for opened in unit.opened[1:]:  # the first is the unit's own source
            real = resolved(opened)
            relative = inside(real, src)
            if relative is None:
                if inside(real, root) is not None:
                    found[inside(real, root)] = "reaches outside src/"
                continue  # a system or library header
            if relative == unit.judged:
                continue
            unit.headers.add(relative)
            target = graph.folder_of(relative)
            if target is None:
                found[f"src/{relative}"] = "lands in a folder with no row in src/layers.txt"
            elif target not in allowed:
                found[f"src/{relative}"] = (f"{folder}/ may not include it ({target}/ is not "
                                            "below it)")

    # Each refusal is left to the file that can mend it: what a header refused on its own
    # line opened, and what a refused header opened, are not repeated.
    headers_of: dict[str, set[str]] = {}
    for unit in units:
        headers_of.setdefault(unit.judged, set()).update(unit.headers)
    for unit in units:
        found = {opened: why for opened, why in wrong.get(unit.judged, {}).items()
                 if not any(opened in wrong.get(header, {}) for header in unit.headers)}
        through = {opened: headers_of.get(opened.removeprefix("src/"), set()) for opened in found}
        for opened, why in sorted(found.items()):
            name = opened.removeprefix("src/")
            if not any(name in below and other.removeprefix("src/") not in through[opened]
                       for other, below in through.items() if other != opened):
                refused.append(f"src/{unit.judged} opened {opened}: {why}")
    return list(dict.fromkeys(refused))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir", type=pathlib.Path)
    parser.add_argument("build_dir", type=pathlib.Path)
    parser.add_argument("--ninja", default="ninja")
    parser.add_argument("--unbuilt", action="append", default=[])
    args = parser.parse_args()
    try:
        graph = Graph((args.source_dir / "src" / "layers.txt").read_text(encoding="utf-8"))
        refused = check(args.source_dir, args.build_dir, graph, args.ninja, set(args.unbuilt))
    except (OSError, ValueError) as error:
        print(f"layers: {error}")
        return 1
    for line in refused:
        print(line)
    print(f"layers: {len(refused)} file(s) against the layers")
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main())
