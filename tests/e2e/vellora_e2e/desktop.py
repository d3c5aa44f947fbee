"""The X screen of the Wine session as a person uses it: pointer and keys through xdotool,
windows found by title, screenshots through xwd."""

import os
import subprocess
import time

from .layout import FRAME_SPOT, SCREEN_H, SCREEN_W
from .pictures import parse_xwd
from .processes import poll
from .xregion import XRegions


class Desktop:
    """The X screen and the Wine session: input, screenshots, windows."""

    def __init__(self, env, workdir):
        self.env = env
        self.workdir = workdir
        self.shots = 0
        self.regions = None

    def run(self, *args, check=True, timeout=20):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              check=check, timeout=timeout)

    def xdotool(self, *args):
        return self.run("xdotool", *[str(a) for a in args], check=False).stdout

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def down(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "mousedown", button)

    def up(self, button=1):
        self.xdotool("mouseup", button)

    def drag(self, x0, y0, x1, y1, steps=6):
        self.down(x0, y0)
        for k in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * k // steps, y0 + (y1 - y0) * k // steps)
        self.up()

    def key(self, name, at=FRAME_SPOT):
        """A key as typed with the pointer resting on the main window's frame."""
        self.move(*at)
        self.xdotool("key", name)

    def keys(self, names, delay_ms, at=FRAME_SPOT):
        """Keys typed one after another, each pressed and let go, delay_ms apart."""
        self.move(*at)
        self.xdotool("key", "--delay", delay_ms, *names)

    def hold_key(self, name, seconds, at=FRAME_SPOT):
        """A key held down, repeating as the X server repeats it, then let go."""
        self.move(*at)
        self.xdotool("keydown", name)
        time.sleep(seconds)
        self.xdotool("keyup", name)

    def grab(self, x, y, w, h):
        """A screen-sized image holding only the rectangle, read in a millisecond or so: quick
        enough to catch what shows for a moment."""
        if self.regions is None:
            self.regions = XRegions(self.env["DISPLAY"])
        return self.regions.grab(x, y, w, h, (SCREEN_W, SCREEN_H))

    def windows(self, title_regex):
        out = self.xdotool("search", "--onlyvisible", "--name", title_regex)
        return [w for w in out.split()]

    def wait_window(self, title_regex, timeout=30):
        return poll(lambda: self.windows(title_regex), timeout=timeout)

    def wait_no_window(self, title_regex, timeout=10):
        return poll(lambda: not self.windows(title_regex), timeout=timeout)

    def shot(self, save_as=None):
        """The whole screen as an RGB image (xwd is three times quicker than import)."""
        for attempt in range(5):
            r = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True)
            # A window that goes away while xwd looks at the screen makes it fail with
            # BadWindow: that shot is simply taken again.
            if r.returncode == 0 or b"BadWindow" not in r.stderr or attempt == 4:
                break
        r.check_returncode()
        img = parse_xwd(r.stdout)
        if save_as:
            img.save(os.path.join(self.workdir, save_as))
        return img

    def wait_shot(self, predicate, timeout=10, save_as=None):
        """Screenshots until predicate(shot) holds; returns (ok, last shot)."""
        end = time.monotonic() + timeout
        while True:
            img = self.shot()
            if predicate(img):
                ok = True
                break
            if time.monotonic() > end:
                ok = False
                break
            time.sleep(0.05)
        if save_as or not ok:
            self.shots += 1
            name = save_as or ("timeout-%02d.png" % self.shots)
            img.save(os.path.join(self.workdir, name))
        return ok, img
