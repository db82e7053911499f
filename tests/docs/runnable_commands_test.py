#!/usr/bin/env python3
"""Runs every command the README and the manual pages' EXAMPLES give, as written, from a copy
of examples/ with the build's programs first on PATH; each must end with status 0 and write
something (standard output, or a file of the folder made or changed).

The README marks what runs: a fenced block whose info string is "sh run" (each command of
it, in order) or "python run" (the block as one script), and a table after the line
"<!-- run -->" (each code span of it that starts with "gux-calc "). The README's blocks run in
one copy, in the order they stand, so a block may read what an earlier one wrote; each
manual page's examples run in a fresh copy. A line "cd DIR" takes the later commands of its
block into that folder of the copy. A shell block that runs gux-calc and is not marked fails
the test, so that no example is left out by mistake. A table after "<!-- make targets -->"
names in its first column exactly the targets that `make help` lists.

    runnable_commands_test.py SOURCE_DIR BUILD_DIR [--python PYTHON]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 300


class Command:
    def __init__(self, where, text, language="sh", block=None):
        self.where = where
        self.text = text
        self.language = language
        self.block = where if block is None else block


def shell_commands(lines, first_line):
    """The commands of a shell block whose first line is first_line, each with its line:
    continuation lines joined, blank and comment lines left out."""
    commands, pending, start = [], "", None
    for number, line in enumerate(lines, first_line):
        start = number if start is None else start
        if line.endswith("\\"):
            pending += line[:-1] + " "
            continue
        text = (pending + line).strip()
        if text and not text.startswith("#"):
            commands.append((start, text))
        pending, start = "", None
    if pending.strip():
        commands.append((start, pending.strip()))
    return commands


def readme_commands(path):
    """The README's marked commands, and the problems of its unmarked ones."""
    lines = open(path, encoding="utf-8").read().splitlines()
    commands, problems = [], []
    i = 0
    while i < len(lines):
        line = lines[i]
        fence = re.match(r"^(\s*)(```+)\s*(.*)$", line)
        if fence:
            info = fence.group(3).split()
            start = i + 1
            i = start
            while i < len(lines) and not lines[i].strip().startswith(fence.group(2)):
                i += 1
            body = [b[len(fence.group(1)):] for b in lines[start:i]]
            block = shell_commands(body, start + 1)
            if info[:2] == ["sh", "run"]:
                commands += [Command(f"README.md line {n}", c, block=start) for n, c in block]
            elif info[:2] == ["python", "run"]:
                commands.append(Command(f"README.md line {start + 1}", "\n".join(body) + "\n",
                                        "python"))
            elif info[:1] in ([], ["sh"], ["bash"]) and any(c.startswith("gux-calc")
                                                          for _, c in block):
                problems.append(f"README.md line {start}: a block names gux-calc but is not "
                                "marked \"sh run\"")
            i += 1
            continue
        if line.strip() == "<!-- run -->":
            i += 1
            while i < len(lines) and not lines[i].strip():
                i += 1
            if i >= len(lines) or not lines[i].lstrip().startswith("|"):
                problems.append(f"README.md line {i}: \"<!-- run -->\" is not before a table")
            while i < len(lines) and lines[i].lstrip().startswith("|"):
                for span in re.findall(r"`([^`]+)`", lines[i]):
                    if span.startswith("gux-calc "):
                        commands.append(Command(f"README.md line {i + 1}", span))
                i += 1
            continue
        i += 1
    return commands, problems


ROFF_ESCAPES = [("\\-", "-"), ("\\(dq", '"'), ("\\e", "\\"), ("\\(aq", "'"), ("\\&", "")]


def unescape_roff(line):
    out, k = "", 0
    while k < len(line):
        if line.startswith("\\\\", k):
            out, k = out + "\\", k + 2
            continue
        for escape, text in ROFF_ESCAPES:
            if line.startswith(escape, k):
                out, k = out + text, k + len(escape)
                break
        else:
            out, k = out + line[k], k + 1
    return out


def manual_commands(path):
    """The commands of a manual page's EXAMPLES section: its no-fill lines."""
    lines = open(path, encoding="utf-8").read().splitlines()
    name = os.path.basename(path)
    commands, in_examples, no_fill, body, start = [], False, False, [], 0
    for number, line in enumerate(lines, 1):
        if line.startswith(".SH"):
            in_examples = line.split(None, 1)[1:] == ["EXAMPLES"]
            continue
        if not in_examples:
            continue
        if line.startswith(".nf"):
            no_fill, body, start = True, [], number + 1
        elif line.startswith(".fi"):
            no_fill = False
            commands += [Command(f"{name} line {n}", c, block=start)
                         for n, c in shell_commands([unescape_roff(b) for b in body], start)]
        elif no_fill and not line.startswith("."):
            body.append(line)
    return commands


def table_after(lines, marker):
    """The rows of the table that follows the marker line (none when there is no marker)."""
    if marker not in lines:
        return None
    i = lines.index(marker) + 1
    while i < len(lines) and not lines[i].strip():
        i += 1
    rows = []
    while i < len(lines) and lines[i].lstrip().startswith("|"):
        rows.append(lines[i])
        i += 1
    return rows


def make_target_problems(source):
    """What the README's table of make targets lacks or has beyond `make help`."""
    lines = open(os.path.join(source, "README.md"), encoding="utf-8").read().splitlines()
    rows = table_after(lines, "<!-- make targets -->")
    if rows is None:
        return []
    listed = subprocess.run(["make", "-s", "--no-print-directory", "-C", source, "help"],
                            capture_output=True, text=True, check=True).stdout
    helped = {line.split()[1] for line in listed.splitlines() if line.startswith("make ")}
    tabled = set()
    for row in rows:
        first = re.match(r"\s*\|\s*`make ([a-z-]+)", row)
        if first:
            tabled.add(first.group(1))
    problems = [f"README.md: the make targets table lacks `make {t}`"
                for t in sorted(helped - tabled)]
    problems += [f"README.md: the make targets table names `make {t}`, which make help does not"
                 for t in sorted(tabled - helped)]
    return problems


def folder_state(folder):
    state = {}
    for root, _, files in os.walk(folder):
        for f in files:
            path = os.path.join(root, f)
            info = os.stat(path)
            state[path] = (info.st_size, info.st_mtime_ns)
    return state


def run(command, folder, environment, python):
    """Runs one command in the folder; returns what is wrong with its run, or None."""
    before = folder_state(folder)
    if command.language == "python":
        if python is None:
            print(f"skipped (no Python module): {command.where}")
            return None
        argv = [python, "-"]
        stdin = command.text
    else:
        argv = ["bash", "-o", "pipefail", "-c", command.text]
        stdin = ""
    try:
        done = subprocess.run(argv, cwd=folder, env=environment, input=stdin.encode(),
                              capture_output=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return f"did not end within {TIMEOUT_SECONDS} s"
    if done.returncode != 0:
        return (f"exit status {done.returncode}\n"
                + done.stderr.decode(errors="replace")[-2000:])
    if not done.stdout and folder_state(folder) == before:
        return "wrote nothing: no standard output and no file made or changed"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("build")
    parser.add_argument("--python", help="the interpreter of the Python module of BUILD")
    args = parser.parse_args()

    examples = os.path.join(args.source, "examples")
    environment = dict(os.environ)
    environment["PATH"] = os.path.abspath(args.build) + os.pathsep + environment.get("PATH", "")
    environment["PYTHONPATH"] = os.path.join(os.path.abspath(args.build), "python")
    environment["PYTHONDONTWRITEBYTECODE"] = "1"

    readme, problems = readme_commands(os.path.join(args.source, "README.md"))
    problems += make_target_problems(args.source)
    groups = [("README.md", readme)]
    for page in ("gux.1", "gux-calc.1"):
        groups.append((page, manual_commands(os.path.join(args.source, "docs", "man", page))))
    for name, commands in groups:
        if name != "gux.1" and not commands:
            problems.append(f"{name}: no runnable command found")

    for name, commands in groups:
        if not commands:
            continue
        with tempfile.TemporaryDirectory() as scratch:
            folder = os.path.join(scratch, "examples")
            shutil.copytree(examples, folder)
            # A "cd DIR" line moves the block's later commands into DIR of the copy.
            block, here = None, folder
            for command in commands:
                if command.block != block:
                    block, here = command.block, folder
                print(f"{command.where}: {command.text.strip().splitlines()[0]}")
                cd = re.fullmatch(r"cd\s+(\S+)", command.text.strip())
                if cd:
                    here = os.path.normpath(os.path.join(here, cd.group(1)))
                    wrong = None if os.path.isdir(here) else f"no folder {cd.group(1)}"
                else:
                    wrong = run(command, here, environment, args.python)
                if wrong:
                    problems.append(f"{command.where}: {command.text.strip()}\n  {wrong}")

    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
