#!/usr/bin/env python3
"""Rejects every #include under src/ that goes against the layers of src/layers.txt.

Each folder of src/ named in src/layers.txt is one library or program; a file may include
headers of its own folder and of the folders its row builds on (and of everything those
build on), nothing else. A header-only include that goes the wrong way would build, so
this check is what keeps the layers apart. Every spelling counts: quotes or angle
brackets, with or without `..`; an include is resolved as the compiler would find it
(beside the file for quotes, then under src/ and the program's own folder) and judged by
every folder it could land in; one that reaches a file outside src/ is refused.
Usage: check_layers.py [SOURCE_DIR]   (exit status 1 when an include is refused)
"""
import pathlib
import posixpath
import re
import sys

SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".tpp", ".c", ".cc", ".cpp",
                   ".cxx"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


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


def landings(src: pathlib.Path, including: str, folder: str, written: str,
             quoted: bool) -> tuple[list[str], list[str]]:
    """The places under src/ an include could land, as paths relative to src/: beside the
    including file (quotes only), then under each include folder (src/ and the program's
    own folder, as gux-calc's is). The first list holds the files of src/ that exist, the
    second the files outside src/ that a climbing path reaches."""
    written = written.replace("\\", "/")
    bases = ([posixpath.dirname(including)] if quoted else []) + ["", folder]
    found, outside = [], []
    for base in bases:
        candidate = posixpath.normpath(posixpath.join(base, written))
        if candidate == ".." or candidate.startswith("../") or candidate.startswith("/"):
            if (src / candidate).is_file():
                outside.append(candidate)
        elif (src / candidate).is_file() and candidate not in found:
            found.append(candidate)
    return found, outside


def guessed_folder(graph: "Graph", including: str, written: str, quoted: bool) -> str | None:
    """For a header not in the tree, the folder its path names: from src/ first, then
    beside the including file, so that a wrong-way include is refused even before its
    header exists."""
    written = written.replace("\\", "/")
    guesses = [posixpath.normpath(written)]
    if quoted:
        guesses.append(posixpath.normpath(posixpath.join(posixpath.dirname(including), written)))
    for guess in guesses:
        if guess.startswith(".."):
            continue
        folder = graph.folder_of(guess)
        if folder is not None:
            return folder
    return None


def check(src: pathlib.Path, graph: Graph) -> list[str]:
    refused = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        folder = graph.folder_of(relative)
        if folder is None:
            refused.append(f"src/{relative}: its folder has no row in src/layers.txt")
            continue
        allowed = graph.allowed[folder]
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted = match.group(1) is not None
            written = match.group(1) if quoted else match.group(2)
            shown = f'"{written}"' if quoted else f"<{written}>"
            where = f"src/{relative}:{number}"
            found, outside = landings(src, relative, folder, written, quoted)
            if outside:
                refused.append(f"{where}: {shown} reaches outside src/")
                continue
            # Every place the include could land must be allowed, whichever the compiler
            # takes.
            targets = [graph.folder_of(lands) for lands in found]
            if not found:
                targets = [guessed_folder(graph, relative, written, quoted)]
                if targets[0] is None:
                    continue  # a system or library header
            for target in dict.fromkeys(targets):
                if target is None:
                    refused.append(f"{where}: {shown} lands in a folder with no row in "
                                   "src/layers.txt")
                elif target not in allowed:
                    refused.append(f"{where}: {folder}/ may not include {shown} "
                                   f"({target}/ is not below it)")
    return refused


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    src = root / "src"
    try:
        graph = Graph((src / "layers.txt").read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        print(f"layers: {error}")
        return 1
    refused = check(src, graph)
    for line in refused:
        print(line)
    print(f"layers: {len(refused)} include(s) against the layers")
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main())
