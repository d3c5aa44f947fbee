"""What a child feels, measured from outside the program under Wine on the suite's Xvfb, each
against bench_BareInput.exe measured in the same run (see wine_bench.py):

  wine_input.json  a drag at 104 stickers, mouse move to the sticker's pixels on the X screen,
                   moves 60 ms apart and a continuous drag (8 ms apart); a page key to the new
                   page on the screen. Input through XTest and the screen read back with
                   XGetImage by one X client (PixelTimer); median and p95 of each repetition.
  wine_idle.json   CPU of the program's Wine process and of the wineserver, and wake-ups (the
                   context switches of all the process's threads), on the book screen with
                   nothing happening, for VELLORA_BENCH_IDLE_SECONDS (default 60).
  wine_tour.json   RssAnon after all 8 sheets, the 3 pages and a page of 104 stickers, against
                   the bare window's plus the size of the data (data2/*.dat and the music).
"""

import glob
import json
import os
import statistics
import subprocess
import time

import vellora_e2e as v

BARE = "bench_BareInput.exe"
BARE_TITLE = "^Bare input$"
BARE_BACKGROUND = [(30, 120, 200), (200, 60, 30)]
TARGET = v.sticker_of(1018)
TARGET_AT = (300, 250)
# Moves 60 ms apart of 6 pixels, and a continuous drag: a 125 Hz mouse, 4 pixels a report.
CADENCES = [("60ms", 60000, 30, 6), ("Continuous", 8000, 60, 4)]
# Page keys from page 1 and back: every key shows a page other than the one before it.
KEYS = [("Next", 2), ("Prior", 1), ("Prior", 0), ("Next", 1)] * 2


def p95(values):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(0.95 * (len(s) - 1))))]


def record(name, rep, value, label=""):
    return {"name": name, "run_name": name, "run_type": "iteration", "repetition_index": rep,
            "iterations": 1, "real_time": value, "cpu_time": value, "time_unit": "ns",
            "label": label}


def write(path, figures):
    with open(path, "w") as f:
        json.dump({"context": {"executable": "wine"}, "benchmarks": figures}, f, indent=1)


class PixelTimer:
    """The X client that sends the input and reads the screen back (tests/bench/x)."""

    def __init__(self, exe, env):
        self.proc = subprocess.Popen([exe], env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)

    def ask(self, *words):
        self.proc.stdin.write(" ".join(str(w) for w in words) + "\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline().strip()

    def move(self, x, y):
        self.ask("move", x, y)

    def button(self, down):
        self.ask("button", 1, 1 if down else 0)

    def drag(self, gap_us, moves, dx, x0, y0, points):
        line = self.ask("drag", gap_us, moves, dx, x0, y0,
                        *["%d,%d,%02x%02x%02x" % ((px, py) + c) for px, py, c in points])
        return [float(t) / 1000.0 for t in line[3:].split()] if line.startswith("us=") else []

    def key(self, name, points, timeout_ms=5000):
        line = self.ask("key", name, timeout_ms,
                        *["%d,%d,%02x%02x%02x" % ((px, py) + c) for px, py, c in points])
        return float(line[3:].split()[0]) / 1000.0 if line.startswith("us=") else -1.0

    def close(self):
        self.proc.stdin.close()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.proc.stdout.close()


# ---------------------------------------------------------------------------------------
# The album's page of 104 stickers and the points that tell where things are

def page_records():
    """103 stickers, then the dragged one at TARGET_AT: each sticker read is put in front of
    those before it, so the last is the nearest."""
    records = [((i * 9) % 224, (i * 97) % 748, (i * 61) % 492, 114 - i, i % 5 == 4)
               for i in range(103)]
    return records + [(TARGET, TARGET_AT[0], TARGET_AT[1], 11, 0)]


def sticker_points(pic, grip, step, count=16):
    """Points of the sticker relative to the pointer (grip: the pointer's place on the
    picture) whose colour differs from the picture's a few steps to either side, so that the
    sticker a step or two from here does not show them."""
    w, h = pic.size
    p = pic.load()
    found = []
    for y in range(3, h - 3, 2):
        for x in range(3, w - 3, 2):
            c = p[x, y]
            if c == v.MAGENTA:
                continue
            if all(not 0 <= x + k < w or p[x + k, y] != c
                   for k in (step, -step, 2 * step, -2 * step, 3 * step, -3 * step)):
                found.append((x - grip[0], y - grip[1], c))
    stride = max(1, len(found) // count)
    return found[::stride][:count]


def bare_points():
    """The bare window's square around the pointer: its pixel (x, y) is RGB(40+x, 40+y, 90)."""
    return [(dx, dy, (88 + dx, 88 + dy, 90)) for dx in (-40, -14, 14, 40) for dy in (-40, -14, 14, 40)]


# Where the dragged sticker may lie after the drags: no page point is taken there.
DRAG_BAND = (TARGET_AT[0] - 320, TARGET_AT[1] - 8, 760, 112)


def covered(records, suite, x, y):
    bx, by, bw, bh = DRAG_BAND
    if bx <= x < bx + bw and by <= y < by + bh:
        return True
    for sid, sx, sy, _, _ in records:
        w, h = suite.data(v.sticker_name(sid)).size
        if sx - 2 <= x < sx + w + 2 and sy - 2 <= y < sy + h + 2:
            return True
    return False


def page_points(suite, old, new, records):
    """Screen points that show page `new` and not page `old`: its label and its background
    where no sticker and no corner lies."""
    label = suite.data("b0017").load()
    lx, ly, lw, lh = v.PAGE_LABEL
    points = []
    for y in range(2, lh - 2, 3):
        for x in range(2, lw - 2, 5):
            c = label[x, 40 * new + y]
            if c != label[x, 40 * old + y]:
                points.append((lx + x, ly + y, c))
    points = points[::max(1, len(points) // 10)][:10]
    a, b = suite.data("p%04d" % old).load(), suite.data("p%04d" % new).load()
    scene = []
    for y in range(60, v.SCENE_H - 60, 23):
        for x in range(80, v.SCENE_W - 80, 31):
            if b[x, y] != a[x, y] and not covered(records.get(new, []), suite, x, y):
                scene.append((v.SCENE_X + x, v.SCENE_Y + y, b[x, y]))
    return points + scene[::max(1, len(scene) // 14)][:14]


def bare_key_points(colour):
    return [(x, y, BARE_BACKGROUND[colour]) for x, y in
            ((60, 300), (900, 100), (512, 700), (800, 500), (150, 650), (700, 250))]


# ---------------------------------------------------------------------------------------
# Finding the Wine processes to look at

def wine_process(proc, exe):
    """The Linux process of a program started through wine-run.sh (which execs the loader)."""
    def named(pid):
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                return exe.lower().encode() in f.read().lower()
        except OSError:
            return False
    if named(proc.pid):
        return proc.pid
    for path in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(path) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        pid = int(path.split("/")[2])
        if int(fields[1]) == proc.pid and named(pid):
            return pid
    return None


def wineserver_of(prefix):
    for d in glob.glob("/proc/[0-9]*"):
        try:
            # The path of the binary itself: wineserver is a link to wineserver64.
            if not os.path.basename(os.readlink(d + "/exe")).startswith("wineserver"):
                continue
            with open(d + "/environ", "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=" + prefix).encode() in env:
            return int(d.split("/")[2])
    return None


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])   # utime + stime


def rss_anon(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1]) * 1024
    return None


# ---------------------------------------------------------------------------------------
# The runs

def start_album(suite, name):
    records = page_records()
    album = suite.new_home(name, options=v.options_bytes(),
                           scenes={1: v.make_scene_file(records)})
    album.start()
    screens = v.Screens(suite)
    screens.to_book_by_click()
    got, _ = screens.wait_sticker(TARGET, *TARGET_AT, timeout=30)
    if got < 0.97:
        raise RuntimeError("the page of 104 stickers did not show (%.3f)" % got)
    return album, screens, records


def start_bare(suite, bench_dir, name):
    album = suite.new_home(name)
    exe = os.path.join(album.home, BARE)
    subprocess.run(["cp", os.path.join(bench_dir, BARE), exe], check=True)
    out = open(os.path.join(album.home, "wine.out"), "ab")
    album.out = out
    album.proc = subprocess.Popen([suite.wine_run, BARE], cwd=album.home, env=suite.env,
                                  stdin=subprocess.DEVNULL, stdout=out, stderr=out)
    if not suite.desk.wait_window(BARE_TITLE, timeout=30):
        raise RuntimeError("the bare window did not show")
    return album


def stop(suite, album):
    album.kill()
    suite.desk.wait_no_window(v.MAIN_TITLE + "|" + BARE_TITLE, timeout=10)
    time.sleep(0.3)


def drag_reps(timer, reps, start, grip, points_for, verbose):
    """Drags from `start` back and forth; returns {cadence: [latencies per repetition]}."""
    out = {}
    x, y = start
    for cadence, gap, moves, step in CADENCES:
        points = points_for(step)
        # A stroke not measured first, so that both windows start from a warm path.
        for direction in (1, -1):
            timer.move(x, y)
            timer.button(True)
            time.sleep(0.2)
            timer.drag(gap, 10, direction * step, x, y, points)
            x += direction * 10 * step
            timer.button(False)
            time.sleep(0.3)
        runs = []
        for rep in range(reps):
            dx = step if rep % 2 == 0 else -step
            timer.move(x, y)
            timer.button(True)
            time.sleep(0.3)
            lat = timer.drag(gap, moves, dx, x, y, points)
            x += dx * moves
            timer.button(False)
            time.sleep(0.4)
            if verbose:
                print(cadence, ["%.1f" % t for t in lat], flush=True)
            seen = [t for t in lat if t >= 0]
            runs.append(seen if len(seen) >= moves // 2 else None)
        out[cadence] = runs
    return out, (x, y)


def bench_input(suite, bench_dir, timer_exe, results, repetitions):
    verbose = bool(os.environ.get("BENCH_VERBOSE"))
    half = max(1, repetitions // 2)
    reps = [half, repetitions - half] if repetitions > 1 else [1]
    figures = {"album": {}, "bare": {}}
    timer = PixelTimer(timer_exe, suite.env)
    try:
        first = 0
        for block, count in enumerate(reps):
            if count <= 0:
                continue
            order = ["album", "bare"] if block % 2 == 0 else ["bare", "album"]
            for who in order:
                if who == "album":
                    album, screens, records = start_album(suite, "input")
                    gx, gy = screens.grip(TARGET, *TARGET_AT)
                    grip = (gx - v.SCENE_X - TARGET_AT[0], gy - v.SCENE_Y - TARGET_AT[1])
                    pic = suite.data(v.sticker_name(TARGET))
                    drags, _ = drag_reps(timer, count, (gx, gy), grip,
                                         lambda step: sticker_points(pic, grip, step), verbose)
                    # The stickers are back where they started: the keys see page 1 as saved.
                    pages = {1: records}
                    page = 1
                    keys = []
                    timer.move(*v.FRAME_SPOT)
                    time.sleep(0.3)
                    for rep in range(count):
                        taken = []
                        for name, new in KEYS:
                            ms = timer.key(name, page_points(suite, page, new, pages))
                            page = new if ms >= 0 else page
                            taken.append(ms)
                            time.sleep(0.25)
                        if verbose:
                            print("keys", ["%.1f" % t for t in taken], flush=True)
                        keys.append([t for t in taken if t >= 0] or None)
                        if any(t < 0 for t in taken):
                            break   # the page is no longer known: the rest is not measured
                else:
                    album = start_bare(suite, bench_dir, "input-bare")
                    drags, _ = drag_reps(timer, count, (512, 384), None,
                                         lambda step: bare_points(), verbose)
                    timer.move(*v.FRAME_SPOT)
                    time.sleep(0.3)
                    colour = 0
                    keys = []
                    for rep in range(count):
                        taken = []
                        for _ in KEYS:
                            colour ^= 1
                            taken.append(timer.key("Next", bare_key_points(colour)))
                            time.sleep(0.25)
                        keys.append([t for t in taken if t >= 0] or None)
                stop(suite, album)
                for cadence, runs in drags.items():
                    for i, lat in enumerate(runs):
                        figures[who].setdefault(cadence, {})[first + i] = lat
                for i, lat in enumerate(keys):
                    figures[who].setdefault("Key", {})[first + i] = lat
            first += count
    finally:
        timer.close()
    out = []
    labels = {"60ms": ("Drag60ms", "goal 1.5x", "goal 2x"),
              "Continuous": ("DragContinuous", "goal 1.5x", "goal 2x"),
              "Key": ("PageKey", "goal 25ms", "")}
    for what, (name, goal_median, goal_p95) in labels.items():
        for stat, fn, goal in (("Median", statistics.median, goal_median), ("P95", p95, goal_p95)):
            fig, base = "wine/%s%s" % (name, stat), "wine/%sBare%s" % (name, stat)
            for who, full, label in (("bare", base, ""), ("album", fig, "vs %s; %s" % (base, goal))):
                for rep, lat in sorted(figures[who].get(what, {}).items()):
                    if lat:
                        out.append(record(full, rep, fn(lat) * 1e6, label.strip("; ")))
    write(os.path.join(results, "wine_input.json"), out)


def idle_sample(suite, pid, seconds):
    server = wineserver_of(suite.prefix)
    tick = os.sysconf("SC_CLK_TCK")
    c0, w0 = cpu_ticks(pid), v.context_switches(pid)
    s0 = cpu_ticks(server) if server else None
    t0 = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - t0
    cpu = 100.0 * (cpu_ticks(pid) - c0) / tick / elapsed
    wake = (v.context_switches(pid) - w0) / elapsed
    scpu = 100.0 * (cpu_ticks(server) - s0) / tick / elapsed if server else None
    return cpu, wake, scpu


def bench_idle(suite, bench_dir, results):
    seconds = float(os.environ.get("VELLORA_BENCH_IDLE_SECONDS", "60"))
    figures = []
    for who in ("bare", "album"):
        if who == "album":
            album, _, _ = start_album(suite, "idle")
            pid = wine_process(album.proc, "Vellora2.exe")
        else:
            album = start_bare(suite, bench_dir, "idle-bare")
            pid = wine_process(album.proc, BARE)
        suite.desk.move(*v.FRAME_SPOT)
        time.sleep(3)   # past start-up: the book screen (or the bare window) at rest
        if pid is None:
            print("idle: no Wine process found for %s" % who)
            stop(suite, album)
            continue
        cpu, wake, scpu = idle_sample(suite, pid, seconds)
        stop(suite, album)
        suffix = "Bare" if who == "bare" else ""
        for name, value, unit, goal in (("IdleCpu", cpu, "%", "goal +0.1"),
                                        ("IdleWakeups", wake, "/s", ""),
                                        ("IdleWineserverCpu", scpu, "%", "goal +0.1")):
            if value is None:
                continue
            parts = ["unit " + unit]
            if who == "album":
                parts += ["vs wine/%sBare" % name, goal]
            figures.append(record("wine/%s%s" % (name, suffix), 0, value,
                                  "; ".join(p for p in parts if p)))
    write(os.path.join(results, "wine_idle.json"), figures)


def bench_tour(suite, bench_dir, results):
    mb = 1024.0 * 1024.0
    album, screens, _ = start_album(suite, "tour")
    pid = wine_process(album.proc, "Vellora2.exe")
    for tab in range(v.IDM_CATEGORY_FIRST, v.IDM_CATEGORY_LAST + 1):
        screens.click_tab(tab)
        screens.wait(lambda s, t=tab: screens.tab_state_match(s, t, down=True), timeout=10)
    for key, page in (("Next", 2), ("Prior", 1), ("Prior", 0), ("Next", 1)):
        suite.desk.key(key)
        screens.wait(lambda s, p=page: screens.page_label_match(s, p), timeout=10)
    time.sleep(1)
    rss = rss_anon(pid) if pid else None
    data = sum(os.path.getsize(f) for f in glob.glob(album.path("data2", "*.dat")))
    data += os.path.getsize(album.path("Vellora2.mid"))
    stop(suite, album)
    bare = start_bare(suite, bench_dir, "tour-bare")
    bpid = wine_process(bare.proc, BARE)
    suite.desk.move(400, 300)
    suite.desk.move(420, 310)
    suite.desk.key("Next", at=(430, 320))
    time.sleep(1)
    brss = rss_anon(bpid) if bpid else None
    stop(suite, bare)
    if rss is None or brss is None:
        print("tour: RssAnon not read (album %s, bare %s)" % (rss, brss))
        return
    figures = [
        record("wine/TourRssAnon", 0, rss / mb,
               "unit MB; vs wine/TourRssAnonBarePlusData; goal +6"),
        record("wine/TourRssAnonBarePlusData", 0, (brss + data) / mb, "unit MB"),
        record("wine/TourRssAnonBareWindow", 0, brss / mb, "unit MB"),
        record("wine/TourDataSize", 0, data / mb, "unit MB"),
    ]
    write(os.path.join(results, "wine_tour.json"), figures)
