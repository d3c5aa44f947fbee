#!/usr/bin/env python3
"""Checks that the folders' libraries stand only on the floors below them.

Each line of the table is "library-file<TAB>name<TAB>dep,dep,...", the libraries a folder's
library is declared to link (v_X is folder X); a folder without code for this build has no
file. A library fails when `nm` shows it needing a symbol that no library of its own floors
defines but another one does: a call upward or sideways that the declared dependencies hide and
only a link group would let through.

Given the source tree too, every source and header of a folder may include only its own
folder's, its floors' and resources/ (what the program and the asset generator share): a
header-only reach upward leaves no symbol for nm to see.

    check-floors.py NM TABLE [SOURCE_DIR]
"""
import pathlib
import re
import subprocess
import sys

SHARED = {"resources"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')


def symbols(nm, path):
    """(defined, undefined) external symbol names of a static library."""
    out = subprocess.run([nm, "-g", path], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "U":
            undefined.add(parts[1])
        elif len(parts) == 3 and parts[1] not in ("U", "w", "v"):
            defined.add(parts[2])
    return defined, undefined


def closure(name, deps):
    seen, todo = set(), [name]
    while todo:
        for dep in deps.get(todo.pop(), []):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def folder(name):
    return name[2:] if name.startswith("v_") else name


def include_failures(root, deps):
    """Lines of the folders' files that include a file of a folder off their floors."""
    folders = {folder(name) for name in deps}
    failures = []
    for name in sorted(deps):
        own = folder(name)
        allowed = {own} | {folder(d) for d in closure(name, deps)} | SHARED
        for path in sorted((root / own).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target in allowed or (target not in folders and not (root / target).is_dir()):
                    continue
                failures.append(f"{path.relative_to(root).as_posix()}:{number}: "
                                f"{own}/ includes {target}/, which is not among its floors")
    return failures


def main():
    nm, table = sys.argv[1], sys.argv[2]
    files, deps = {}, {}
    with open(table) as f:
        for line in f:
            path, name, listed = line.rstrip("\n").split("\t")
            if path:
                files[name] = path
            deps[name] = [d for d in listed.split(",") if d]
    tables = {name: symbols(nm, path) for name, path in files.items()}
    failures = 0
    for name in files:
        floors = closure(name, deps) | {name}
        own = set().union(*(tables[f][0] for f in floors if f in tables))
        for other in files:
            if other in floors:
                continue
            wrong = sorted((tables[name][1] & tables[other][0]) - own)
            if wrong:
                failures += 1
                print(f"{name} needs {len(wrong)} symbol(s) that only {other} defines:")
                for symbol in wrong[:20]:
                    print("   ", symbol)
    if len(sys.argv) > 3:
        wrong = include_failures(pathlib.Path(sys.argv[3]), deps)
        for line in wrong:
            print(line)
        failures += len(wrong)
    if failures:
        return 1
    print("every library stands on its own floors:", ", ".join(sorted(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
