"""The source checks of make test pass on the tree and fail on a violation planted in a copy.

check-owners.py: only the owners name a release call of the Windows API. check-floors.py, given
the source tree: a folder includes only its own, its floors' and the shared resources/ headers.
check-format.py: every source keeps the layout of .clang-format.
Each case plants one line in a copy of the program's folders and runs the check on the copy.
"""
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


def _planted(root, rel, line):
    """Appends line to rel in the copy for the duration of the with block."""
    class Planted:
        def __enter__(self):
            self.path = root / rel
            self.old = self.path.read_text() if self.path.exists() else None
            self.path.write_text((self.old or "") + line + "\n")

        def __exit__(self, *exc):
            if self.old is None:
                self.path.unlink()
            else:
                self.path.write_text(self.old)
    return Planted()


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


@pytest.mark.parametrize("rel,line,passes", OWNER_CASES)
def test_a_release_outside_the_owners_fails(tree, rel, line, passes):
    with _planted(tree, rel, line):
        result = _owners(tree)
    assert (result.returncode == 0) == passes, result.stdout
    if not passes:
        assert rel in result.stdout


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


@pytest.mark.parametrize("rel,line,passes", FLOOR_CASES)
def test_an_include_off_the_floors_fails(tree, rel, line, passes):
    with _planted(tree, rel, line):
        result = _floors(tree)
    assert (result.returncode == 0) == passes, result.stdout
    if not passes:
        assert rel in result.stdout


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


@pytest.mark.parametrize("rel,line,passes", FORMAT_CASES)
def test_a_source_off_the_house_format_fails(tree, rel, line, passes):
    with _planted(tree, rel, line):
        result = _format(tree)
    assert (result.returncode == 0) == passes, result.stdout
    if not passes:
        assert rel in result.stdout
