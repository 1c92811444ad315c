#!/usr/bin/env python3
"""Lists the project's sources that include a given header, directly or
through other project headers, one path a line relative to the project root.

The build batches these sources apart from the rest (cmake/Nuvrel.cmake), so
an edit of a header that only screens reach rebuilds only batches of screens.

    unity_batches.py HEADER [ROOT]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx", ".c")
HEADER_SUFFIXES = (".h", ".hpp", ".inc")


def project_files(root):
    """Every source and header under the root, build folders and hidden ones left out."""
    for top in sorted(os.listdir(root)):
        path = os.path.join(root, top)
        if top.startswith((".", "build")) or not os.path.isdir(path):
            continue
        for folder, subfolders, files in os.walk(path):
            subfolders[:] = [d for d in subfolders if not d.startswith(".")]
            for name in files:
                if name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def includes(root, relpath):
    """The project files a file includes: paths from the root, else beside the file."""
    try:
        with open(os.path.join(root, relpath), encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return []
    found = []
    for name in INCLUDE.findall(text):
        for candidate in (name, os.path.join(os.path.dirname(relpath), name)):
            candidate = os.path.normpath(candidate)
            if os.path.isfile(os.path.join(root, candidate)):
                found.append(candidate)
                break
    return found


def reaching(root, header):
    files = list(project_files(root))
    edges = {f: includes(root, f) for f in files}
    # Walk backwards from the header: who includes it, who includes them, ...
    included_by = {}
    for f, targets in edges.items():
        for t in targets:
            included_by.setdefault(t, []).append(f)
    seen = {header}
    todo = [header]
    while todo:
        for f in included_by.get(todo.pop(), []):
            if f not in seen:
                seen.add(f)
                todo.append(f)
    return sorted(f for f in seen if f.endswith(SOURCE_SUFFIXES))


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    root = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "..")
    for path in reaching(os.path.abspath(root), os.path.normpath(argv[1])):
        print(path)


if __name__ == "__main__":
    main(sys.argv)
