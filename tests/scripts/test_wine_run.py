"""The Wine wrapper's second start: a run that Wine ends before the program's first line is
started once more, saying so; a run that got as far as that line keeps its result. A stand-in
for wine plays the program, one scripted run per start."""
import os
import subprocess

import pytest

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake",
                        "wine-run.sh.in")
BANNER = "[==========] Running 1 test from 1 test suite."
FIRST_LINE = "[==========] Running"

# Each start takes the next line of $FAKE/runs: "<exit code> <what it prints, or nothing>".
FAKE_WINE = """#!/bin/sh
echo "$*" >>"$FAKE/wine.log"
n=$(wc -l <"$FAKE/wine.log")
run=$(sed -n "${n}p" "$FAKE/runs")
text=${run#* }
[ "$text" = "$run" ] || echo "$text"
exit ${run%% *}
"""

DIES = "3"                    # ends at once, nothing printed
PASSES = "0 " + BANNER
FAILS = "1 " + BANNER         # a test that ran and failed
SILENT_PASS = "0"


def _script(path, text):
    path.write_text(text)
    os.chmod(path, 0o755)


def _run(tmp_path, runs, first_line=FIRST_LINE):
    prefix = tmp_path / "prefix"
    prefix.mkdir()
    (prefix / ".vellora-ready").touch()
    _script(tmp_path / "wine-run.sh", open(TEMPLATE).read().replace("@VELLORA_WINEPREFIX@",
                                                                     str(prefix)))
    _script(tmp_path / "wine", FAKE_WINE)
    # "-p" fails as it does when the prefix's server runs already.
    _script(tmp_path / "wineserver", '#!/bin/sh\n[ "$1" != -p ]\n')
    (tmp_path / "tmp").mkdir()
    (tmp_path / "runs").write_text("".join(r + "\n" for r in runs))
    env = dict(os.environ, FAKE=str(tmp_path), WINE=str(tmp_path / "wine"),
               WINESERVER=str(tmp_path / "wineserver"), WINEPREFIX=str(prefix),
               TMPDIR=str(tmp_path / "tmp"))
    env.pop("WINE_RUN_FIRST_LINE", None)
    if first_line is not None:
        env["WINE_RUN_FIRST_LINE"] = first_line
    r = subprocess.run(["sh", str(tmp_path / "wine-run.sh"), "/b/unit_test.exe",
                        "--gtest_filter=A.B"], env=env, capture_output=True, text=True, timeout=60)
    starts = (tmp_path / "wine.log").read_text().splitlines()
    return r, starts


AGAIN = ("wine-run: unit_test.exe ended before its first line (exit 3); "
         "starting it once more")


@pytest.mark.parametrize("runs,first_line,rc,starts,said", [
    ([DIES, PASSES], FIRST_LINE, 0, 2, [AGAIN]),
    ([DIES, FAILS], FIRST_LINE, 1, 2, [AGAIN]),
    ([DIES, DIES, PASSES], FIRST_LINE, 3, 2, [AGAIN]),
    ([FAILS, PASSES], FIRST_LINE, 1, 1, []),
    ([PASSES, PASSES], FIRST_LINE, 0, 1, []),
    ([SILENT_PASS, PASSES], FIRST_LINE, 0, 1, []),
    ([DIES, PASSES], None, 3, 1, []),
], ids=["dies-then-passes", "dies-then-fails", "dies-twice", "real-failure-is-kept",
        "passes", "passes-silently", "program-that-asks-for-nothing"])
def test_a_start_ended_before_the_first_line_is_tried_once_more(tmp_path, runs, first_line, rc,
                                                                starts, said):
    r, started = _run(tmp_path, runs, first_line)
    assert r.returncode == rc, r.stderr
    assert started == ["/b/unit_test.exe --gtest_filter=A.B"] * starts
    assert [line for line in r.stderr.splitlines() if line.startswith("wine-run:")] == said
    # The program's own output comes through as it printed it, once per start that printed.
    printed = [x.split(" ", 1)[1] for x in runs[:starts] if " " in x]
    assert r.stdout.splitlines() == printed
    # Nothing of the wrapper's is left behind.
    assert os.listdir(tmp_path / "tmp") == []
