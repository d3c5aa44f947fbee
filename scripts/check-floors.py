#!/usr/bin/env python3
"""Checks that the folders' libraries stand only on the floors below them.

Each line of the table is "library-file<TAB>name<TAB>dep,dep,...", the libraries a folder's
library is declared to link; a folder without code for this build has no file. A library fails when `nm` shows it needing a symbol that no
library of its own floors defines but another one does: a call upward or sideways that the
declared dependencies hide and only a link group would let through.

    check-floors.py NM TABLE
"""
import subprocess
import sys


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
    if failures:
        return 1
    print("every library stands on its own floors:", ", ".join(sorted(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
