#!/usr/bin/env python3
"""Checks that every handle the program releases is released by its owner.

The owners of base/ScopedHandles.h and base/PortableHandles.h are the only code of the
program's folders that may name a release call of the Windows API: anywhere else a handle let
go by hand leaks on an early return. The MIDI output handle is closed through the audio's
device seam, whose real device (audio/MidiDevice_win.cpp) is the one place that closes it.
Comments and string literals are not code and are skipped.

    check-owners.py SOURCE_DIR
"""
import pathlib
import re
import sys

FOLDERS = ["base", "diag", "files", "imaging", "scene", "audio", "screens", "shell", "resources"]
RELEASES = [
    "CloseHandle", "UnmapViewOfFile", "FindClose", "RegCloseKey",
    "DeleteObject", "DeleteDC", "ReleaseDC", "EndPaint", "DeleteEnhMetaFile", "DeleteMetaFile",
    "DestroyIcon", "DestroyCursor", "DestroyMenu", "DestroyAcceleratorTable", "ImageList_Destroy",
    "GlobalFree", "GlobalUnlock", "LocalFree", "LocalUnlock", "HeapFree", "HeapDestroy",
    "VirtualFree", "FreeLibrary", "FreeResource", "CoTaskMemFree", "SysFreeString",
    "DeleteCriticalSection", "CloseThreadpool", "CloseThreadpoolWork", "UnregisterWaitEx",
    "midiOutClose", "midiInClose", "waveOutClose", "waveInClose",
]
# File: the release calls it may name (None: every one).
ALLOWED = {
    "base/ScopedHandles.h": None,
    "base/PortableHandles.h": None,
    "base/PortableHandles_win.cpp": None,
    "audio/MidiDevice_win.cpp": {"midiOutClose"},
}
CALL = re.compile(r"(?<![\w.>])(?:::)?\b(" + "|".join(RELEASES) + r")\b")
# A comment, a string or character literal, or anything else one character at a time.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_only(text):
    """The text with comments and literals blanked out, lines kept where they were."""
    return TOKEN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def main():
    root = pathlib.Path(sys.argv[1])
    failures = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".rc", ".in"):
                continue
            rel = path.relative_to(root).as_posix()
            allowed = ALLOWED.get(rel, set())
            if allowed is None:
                continue
            lines = code_only(path.read_text(errors="replace")).splitlines()
            for number, line in enumerate(lines, 1):
                for match in CALL.finditer(line):
                    if match.group(1) not in allowed:
                        failures.append(f"{rel}:{number}: {match.group(1)}")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} handle(s) released by hand; hold them in an owner of "
              "base/ScopedHandles.h (add one there for a new kind of handle)")
        return 1
    print("every handle is released by its owner")
    return 0


if __name__ == "__main__":
    sys.exit(main())
