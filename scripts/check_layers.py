#!/usr/bin/env python3
"""Rejects every #include "dir/..." that goes against the layers of src/.

Each folder of src/ is one library; a file may include headers of its own folder and of
the folders its layer lists below, nothing else. A header-only include that goes the
wrong way would build, so this check is what keeps the layers apart.
Usage: check_layers.py [SOURCE_DIR]   (exit status 1 when an include is refused)
"""
import pathlib
import re
import sys

# Each layer and the layers it may include, besides its own. Features (tables,
# sensitivity, reports, help) are siblings: none of them includes another; apps/
# registers them with one another.
BELOW = {
    "platform": set(),
    "platform/tty": {"platform"},
    "core": {"platform"},
    "model": {"core", "platform"},
    "codec": {"core", "platform"},
    "analyses": {"model", "core", "platform"},
    "network": {"model", "codec", "core", "platform"},
    "layouts": {"analyses", "network", "model", "codec", "core", "platform"},
    "shell": {"model", "core", "platform"},
    "files": {"shell", "codec", "model", "core", "platform"},
    "output": {"files", "shell", "layouts", "analyses", "network", "codec", "model", "core",
               "platform"},
}
FEATURE_BASE = {"output", "files", "shell", "layouts", "analyses", "network", "codec", "model",
                "core", "platform"}
for feature in ("tables", "sensitivity", "reports", "help"):
    BELOW[feature] = FEATURE_BASE
BELOW["apps"] = set(BELOW) | {"tables", "sensitivity", "reports", "help"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(relative: pathlib.PurePosixPath) -> str:
    parts = relative.parts
    if parts[0] == "platform" and len(parts) > 2 and parts[1] == "tty":
        return "platform/tty"
    return parts[0]


def target_layer(include: str) -> str | None:
    parts = pathlib.PurePosixPath(include).parts
    if len(parts) < 2:
        return None  # a header beside the file
    if parts[0] == "platform" and len(parts) > 2 and parts[1] == "tty":
        return "platform/tty"
    return parts[0]


def check(src: pathlib.Path) -> list[str]:
    refused = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = pathlib.PurePosixPath(path.relative_to(src).as_posix())
        layer = layer_of(relative)
        if layer not in BELOW:
            refused.append(f"src/{relative}: folder {layer}/ is not a known layer")
            continue
        allowed = BELOW[layer] | {layer}
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = target_layer(match.group(1))
            if target is None or target in allowed:
                continue
            if target in BELOW or (src / match.group(1)).exists():
                refused.append(f"src/{relative}:{number}: {layer}/ may not include "
                               f"\"{match.group(1)}\" ({target}/ is not below it)")
    return refused


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    refused = check(root / "src")
    for line in refused:
        print(line)
    print(f"layers: {len(refused)} include(s) against the layers")
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main())
