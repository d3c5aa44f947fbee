"""An album left alone on its book screen, active, sleeps: no thread of the program wakes
until something happens. Counted as the context switches of all its threads over a few
seconds, which a loop that woke on a period (or a music timer ticking without a device)
would fill with hundreds a second. A move of the mouse still shows at once."""

import time

import pytest

import vellora_e2e as v

# One track that holds only its end: nothing to play.
ENDS_ONLY = b"MThd\0\0\0\6\0\0\0\1\0\x60" + b"MTrk\0\0\0\4\0\xff\x2f\0"

QUIET_SECONDS = 3
# Wine's own threads may wake now and then (a message from the desktop); a period of 10 ms
# alone would be 300.
MOST_WAKE_UPS = 30


@pytest.mark.parametrize("song", ["the album's music", "a song of ends only"])
def test_an_idle_book_screen_does_not_wake(suite, album, screens, song):
    if song == "a song of ends only":
        album.write(ENDS_ONLY, "Vellora2.mid")
    album.start()
    screens.to_book_by_click()
    # What start-up and the first paint left to do settles first.
    time.sleep(1)
    before = v.context_switches(album.proc.pid)
    time.sleep(QUIET_SECONDS)
    woke = v.context_switches(album.proc.pid) - before
    assert woke <= MOST_WAKE_UPS, "%d wake-ups in %d s of an idle book screen" % (
        woke, QUIET_SECONDS)
    # Asleep, not stuck: a sticker peeled and carried follows the pointer.
    x, y = v.slot_pos(v.IDM_SLOT_FIRST)
    suite.desk.click(x + 30, y + 30)
    screens.carry_to(400, 300)
    sticker = v.sticker_of(v.IDM_SLOT_FIRST)
    sx, sy = screens.placed_at(sticker, 400, 300)
    assert screens.wait_sticker(sticker, sx, sy)[0] >= 0.97, "the carried sticker is not shown"
    assert screens.quit_by_key(album) == 0
