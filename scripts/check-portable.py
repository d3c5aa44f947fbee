#!/usr/bin/env python3
"""Checks that the portable sources leave the platform to the platform layer.

Files named *_win.cpp build only for Windows and *_posix.cpp only natively; every other source
of the program's folders, and of the portable tests and their helpers, builds on both and must
not test for the platform itself. The one place that does is base/Platform.h, which picks
<windows.h> or the native stand-ins.

    check-portable.py SOURCE_DIR
"""
import pathlib
import re
import sys

FOLDERS = ["base", "diag", "files", "imaging", "scene", "audio", "screens", "shell", "resources",
           "tests/unit", "tests/support"]
ALLOWED = {"base/Platform.h"}
TEST = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b_WIN32\b")


def main():
    root = pathlib.Path(sys.argv[1])
    failures = []
    for folder in FOLDERS:
        for path in sorted((root / folder).glob("*")):
            name = path.name
            if path.suffix not in (".h", ".cpp") or name.endswith(("_win.cpp", "_posix.cpp")):
                continue
            rel = f"{folder}/{name}"
            if rel in ALLOWED:
                continue
            for number, line in enumerate(path.read_text().splitlines(), 1):
                if TEST.match(line):
                    failures.append(f"{rel}:{number}: {line.strip()}")
    for failure in failures:
        print(failure)
    if failures:
        print("portable sources test for the platform; move the code to a _win/_posix pair")
        return 1
    print("no portable source tests for the platform")
    return 0


if __name__ == "__main__":
    sys.exit(main())
