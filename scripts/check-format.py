#!/usr/bin/env python3
"""Checks that the C and C++ sources keep the house format of .clang-format.

Every .h, .c and .cpp file of the program's folders, the generator and the tests is run
through clang-format; a file it would change is listed with the first line that differs.
`clang-format -i FILE` puts one right.

    check-format.py SOURCE_DIR [CLANG_FORMAT]
"""
import difflib
import pathlib
import shutil
import subprocess
import sys

FOLDERS = ["base", "diag", "files", "imaging", "scene", "audio", "screens", "shell", "resources",
           "tools", "tests"]
SUFFIXES = (".h", ".c", ".cpp")
# Inputs of the fuzzers are data, whatever their names.
SKIPPED = ("tests/fuzz/corpus",)


def sources(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            rel = path.relative_to(root).as_posix()
            if path.suffix in SUFFIXES and path.is_file() and not rel.startswith(SKIPPED):
                yield rel, path


def main():
    root = pathlib.Path(sys.argv[1])
    tool = sys.argv[2] if len(sys.argv) > 2 else "clang-format"
    if not shutil.which(tool):
        print(f"{tool} is not installed: scripts/install-deps.sh test installs it")
        return 1
    style = f"--style=file:{root / '.clang-format'}"
    failures = 0
    checked = 0
    for rel, path in sources(root):
        checked += 1
        text = path.read_text(encoding="utf-8")
        formatted = subprocess.run([tool, style, f"--assume-filename={rel}"], input=text,
                                   capture_output=True, text=True, check=True).stdout
        if formatted == text:
            continue
        failures += 1
        hunk = next(l for l in difflib.unified_diff(text.splitlines(), formatted.splitlines(),
                                                    lineterm="", n=0) if l.startswith("@@"))
        print(f"{rel}: {hunk}")
    if failures:
        print(f"{failures} of {checked} files differ from .clang-format; clang-format -i puts "
              "them right")
        return 1
    print(f"all {checked} sources keep the house format")
    return 0


if __name__ == "__main__":
    sys.exit(main())
