"""The source checks of make test pass on the tree and fail on a violation planted in a copy.

check-owners.py: only the owners name a release call of the Windows API. check-floors.py, given
the source tree: a folder includes only its own, its floors' and the shared resources/ headers.
check-format.py: every source keeps the layout of .clang-format.
Each case plants one line in a copy of the program's folders and runs the check on the copy.
"""
import contextlib
import os
import shutil
import subprocess
import sys

import pytest

SOURCE = os.environ.get("VELLORA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDERS = ["base", "diag", "files", "imaging", "scene", "audio", "screens", "shell", "resources",
           "tests/support"]


@pytest.fixture(scope="module")
def tree(tmp_path_factory):
    root = tmp_path_factory.mktemp("tree")
    for folder in FOLDERS:
        shutil.copytree(os.path.join(SOURCE, folder), root / folder)
    shutil.copy(os.path.join(SOURCE, ".clang-format"), root / ".clang-format")
    # The floors as CMake declared them, without the libraries: only the includes are checked.
    table = root / "floors.txt"
    with open(os.environ["VELLORA_FLOORS"]) as f:
        table.write_text("".join("\t" + line.split("\t", 1)[1] for line in f))
    return root


def _run(script, *args):
    return subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", script), *map(str, args)],
                          capture_output=True, text=True)


def _owners(root):
    return _run("check-owners.py", root)


def _floors(root):
    return _run("check-floors.py", "nm", root / "floors.txt", root)


def _format(root):
    return _run("check-format.py", root)


@contextlib.contextmanager
def _planted(root, rel, line):
    """Appends line to rel in the copy for the duration of the with block."""
    path = root / rel
    old = path.read_text() if path.exists() else None
    path.write_text((old or "") + line + "\n")
    try:
        yield
    finally:
        if old is None:
            path.unlink()
        else:
            path.write_text(old)


@pytest.mark.parametrize("check", [_owners, _floors, _format])
def test_the_tree_passes(tree, check):
    result = check(tree)
    assert result.returncode == 0, result.stdout + result.stderr


OWNER_CASES = [
    # (file, planted line, passes)
    ("imaging/DIBSection_win.cpp", "void Drop(HBITMAP b) { DeleteObject(b); }", False),
    ("files/ReadProbe_win.cpp", "void Drop(HANDLE h) { ::CloseHandle(h); }", False),
    ("shell/Leak_win.cpp", "void Drop(HWND w, HDC dc) { if (dc) ReleaseDC(w, dc); }", False),
    ("screens/Leak_win.cpp", "void Drop(HGLOBAL m) { GlobalFree(m); }", False),
    ("diag/Leak_win.cpp", "void Drop(HANDLE f) { FindClose(f); }", False),
    ("base/Leak_win.cpp", "void Drop(HICON i) { DestroyIcon(i); }", False),
    ("scene/Leak.h", "auto deleter = &DeleteObject;", False),
    ("audio/Leak_win.cpp", "void Drop(HMIDIOUT m) { midiOutClose(m); }", False),
    # The seam's real device closes the MIDI handle; the owners release everything.
    ("audio/MidiDevice_win.cpp", "void Drop(HMIDIOUT m) { midiOutClose(m); }", True),
    ("base/PortableHandles_win.cpp", "void Drop(HANDLE h) { CloseHandle(h); }", True),
    # Words in comments and texts, and members of the same name, are not release calls.
    ("imaging/DIBSection_win.cpp", "// DeleteObject(m_hBitmap) is the owner's job", True),
    ("files/ReadProbe_win.cpp", 'const char kText[] = "CloseHandle(file) failed";', True),
    ("shell/Owner_win.cpp", "void Drop(CKernelHandle& h) { h.close(); }", True),
]


FLOOR_CASES = [
    # (file, planted line, passes)
    ("scene/SpriteList.h", '#include "screens/BookScreen.h"', False),
    ("files/DataFiles.h", '#include "imaging/Image24.h"', False),
    ("audio/MidiFile.h", '#include "files/FileManager.h"', False),
    ("imaging/Image24.cpp", '#include "shell/AppGlobals.h"', False),
    ("base/Platform_posix.cpp", '#  include "tests/support/Fixture.h"', False),
    ("screens/BookScreen.h", '#include "scene/SpriteList.h"', True),
    ("diag/Diagnostics.h", '#include "resources/Assets.h"', True),
    ("shell/AppGlobals.h", '#include "audio/MidiFile.h"', True),
    ("files/DataFiles.h", "#include <string>", True),
]


FORMAT_CASES = [
    # (file, planted line, passes)
    ("scene/SpriteList.cpp", "int kPlanted = 1;", True),
    ("shell/Planted_win.cpp", "static int Twice(int x) { return 2 * x; }", True),
    ("scene/SpriteList.cpp", "int  kPlanted = 1;", False),
    ("files/DataFiles.h", "\tint kPlanted = 1;", False),
    ("imaging/Image24.cpp", "int kPlanted(int a,int b);", False),
    ("tests/support/SpriteRecorder.h",
     "const char kPlanted[] = \"" + "x" * 90 + "\"; const int kTooWide = 1;", False),
]


# Each planted line run through the check it is meant for: an owner's release call, a floor's
# include, a layout of the house format.
PLANTED_CASES = ([(_owners, *c) for c in OWNER_CASES] + [(_floors, *c) for c in FLOOR_CASES] +
                 [(_format, *c) for c in FORMAT_CASES])


@pytest.mark.parametrize("check,rel,line,passes", PLANTED_CASES,
                         ids=["%s-%s-%d" % (c[0].__name__[1:], c[1], i)
                              for i, c in enumerate(PLANTED_CASES)])
def test_a_planted_line_passes_or_fails_its_check(tree, check, rel, line, passes):
    with _planted(tree, rel, line):
        result = check(tree)
    assert (result.returncode == 0) == passes, result.stdout
    if not passes:
        assert rel in result.stdout
