"""The end-to-end harness's start of the program: a start that Wine ends at once, with no
window and not a word of output, is started once more, saying so; a program that ends having
said something, or that shows its window, is taken as it is. A stand-in for the Wine wrapper
plays the program, one scripted run per start, and a stand-in desktop shows its window."""
import os

import pytest

from vellora_e2e.processes import poll
from vellora_e2e.suite import Album

# Each start takes the next line of $FAKE/runs: "window", "dies" (exit 3, silent),
# "says" (a loader's error line, exit 53).
FAKE_WINE_RUN = """#!/bin/sh
echo "$*" >>"$FAKE/starts"
n=$(wc -l <"$FAKE/starts")
case $(sed -n "${n}p" "$FAKE/runs") in
  window) touch "$FAKE/shown"; exec sleep 60 ;;
  dies) exit 3 ;;
  says) echo "err:module:import_dll Library x.dll not found" >&2; exit 53 ;;
esac
"""


class FakeDesk:
    def __init__(self, fake):
        self.fake = fake

    def windows(self, title_regex):
        return ["1"] if os.path.exists(os.path.join(self.fake, "shown")) else []

    def wait_window(self, title_regex, timeout=30):
        # Not as long as a real start may take: a stand-in shows its window at once or never.
        return poll(lambda: self.windows(title_regex), timeout=min(timeout, 3))


class FakeSuite:
    def __init__(self, fake):
        self.wine_run = os.path.join(fake, "wine-run.sh")
        self.env = dict(os.environ, FAKE=fake)
        self.desk = FakeDesk(fake)


@pytest.mark.filterwarnings("ignore:e2e. Vellora2.exe ended")
@pytest.mark.parametrize("runs,starts,again,shown", [
    (["window"], 1, False, True),
    (["dies", "window"], 2, True, True),
    (["dies", "dies", "window"], 2, True, False),
    (["says", "window"], 1, False, False),
], ids=["shows", "dies-then-shows", "dies-twice", "says-why-it-ends"])
def test_a_start_ended_silently_before_the_window_is_tried_once_more(tmp_path, capsys, runs,
                                                                     starts, again, shown):
    fake = tmp_path / "fake"
    fake.mkdir()
    (fake / "wine-run.sh").write_text(FAKE_WINE_RUN)
    os.chmod(fake / "wine-run.sh", 0o755)
    (fake / "runs").write_text("".join(r + "\n" for r in runs))
    home = tmp_path / "album"
    home.mkdir()
    album = Album(FakeSuite(str(fake)), str(home))
    try:
        if shown:
            album.start()
        else:
            with pytest.raises(AssertionError, match="no visible window"):
                album.start()
    finally:
        album.kill()
    assert (fake / "starts").read_text().splitlines() == ["Vellora2.exe"] * starts
    said = [line for line in capsys.readouterr().err.splitlines() if line.startswith("e2e:")]
    assert said == (["e2e: Vellora2.exe ended before its window (exit 3); starting it once more"]
                    if again else [])
