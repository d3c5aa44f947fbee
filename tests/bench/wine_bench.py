"""The benchmarks that run under Wine, on the end-to-end suite's private Xvfb and Wine prefix.

    wine_bench.py RESULTS_DIR

The environment names the program, the assets, the Wine wrapper, the benchmark programs and
the native X helper (VELLORA_EXE, VELLORA_ASSET_DIR, WINE_RUN, BENCH_WIN_DIR, E2E_WORK,
PIXEL_TIMER), as scripts/bench-wine.sh sets them; it runs this file through scripts/python.sh,
which puts the harness on the path. These suites leave Google Benchmark's JSON
in RESULTS_DIR:

  wine_screens.json  the title paint, a drag step among 104 stickers, the compose of that whole
                     scene, a drop with and without its page saved at once, a page change to a
                     page of 100 stickers, each with its baseline (bench_wine_screens.exe)
  wine_startup.json  the start of Vellora2.exe until the title screen shows, against a bare
                     Win32 window that paints once, both timed from inside the same prefix by
                     a timer that watches the screen's pixels; the two alternate
  wine_input.json, wine_idle.json, wine_tour.json
                     input to pixels on the X screen, the idle book screen and the private
                     memory after a tour, each against a bare window (wine_feel.py)
"""

import json
import os
import shutil
import subprocess
import sys
import time

import vellora_e2e as v
import wine_feel

BARE_COLOUR = (30, 120, 200)


def hex_colour(rgb):
    return "%02x%02x%02x" % rgb


def title_points(suite):
    """Screen points of the finished title screen and the colours they show: the background
    in two corners, the title picture and the Start button."""
    tile, title, start = suite.data("m0001"), suite.data("m0005"), suite.data("b0013")
    points = []
    for x, y in ((5, 5), (1013, 757), (100, 600)):
        points.append((x, y, tile.getpixel((x % 8, y % 8))))
    for dx, dy in ((230, 20), (100, 400), (400, 200)):
        points.append((282 + dx, 150 + dy, title.getpixel((dx, dy))))
    sx, sy = v.START_BUTTON[:2]
    for dx, dy in ((62, 25), (20, 10)):
        points.append((sx + dx, sy + dy, start.getpixel((dx, dy))))
    return points


def run(suite, args, cwd, timeout=600):
    return subprocess.run([suite.wine_run] + args, env=suite.env, cwd=cwd, capture_output=True,
                          text=True, timeout=timeout, stdin=subprocess.DEVNULL)


def bench_screens(suite, bench_dir, results, repetitions):
    album = suite.new_home("screens")
    out = os.path.join(results, "wine_screens.json")
    # Beside data2/: a program's start directory is its own folder.
    shutil.copy2(os.path.join(bench_dir, "bench_wine_screens.exe"), album.home)
    r = run(suite, [os.path.join(album.home, "bench_wine_screens.exe"), v.wine_path(out),
                    str(repetitions)], album.home)
    if r.returncode != 0:
        print("bench_wine_screens failed (%d): %s" % (r.returncode, r.stderr.strip()[-500:]),
              file=sys.stderr)


def start_once(suite, timer, home, exe, points):
    args = [timer, v.wine_path(home), v.wine_path(os.path.join(home, exe))]
    args += ["%d,%d,%s" % (x, y, hex_colour(c)) for x, y, c in points]
    r = run(suite, args, home, timeout=120)
    if os.environ.get("BENCH_VERBOSE"):
        print(exe, r.stdout.strip().replace("\n", " "), file=sys.stderr)
    for line in r.stdout.splitlines():
        if line.startswith("ms=") and line[3:].strip() != "none":
            return float(line[3:]) * 1e6
    print("start of %s not seen: %s %s" % (exe, r.stdout.strip(), r.stderr.strip()[-300:]),
          file=sys.stderr)
    return None


def bench_startup(suite, bench_dir, results, repetitions):
    # Page 1, the one restored at start-up, holds 100 stickers.
    records = [((i * 9) % 224, (i * 97) % 748, (i * 61) % 492, i, i % 5 == 4) for i in range(100)]
    album = suite.new_home("startup", options=v.options_bytes(),
                           scenes={1: v.make_scene_file(records)})
    shutil.copy2(os.path.join(bench_dir, "bench_BareWindow.exe"), album.home)
    timer = os.path.join(bench_dir, "bench_StartupTimer.exe")
    program = title_points(suite)
    bare = [(x, y, BARE_COLOUR) for x, y in ((5, 5), (1013, 757), (512, 384))]
    figures = []
    for rep in range(repetitions):
        order = [("wine/StartupBareWindow", "bench_BareWindow.exe", bare, ""),
                 ("wine/Startup", "Vellora2.exe", program,
                  "vs wine/StartupBareWindow; goal 1.5x")]
        if rep % 2:
            order.reverse()
        for name, exe, points, label in order:
            ns = start_once(suite, timer, album.home, exe, points)
            if ns is not None:
                figures.append({"name": name, "run_name": name, "run_type": "iteration",
                                "repetition_index": rep, "iterations": 1, "real_time": ns,
                                "cpu_time": ns, "time_unit": "ns", "label": label})
            # The window is gone again before the next start is timed.
            time.sleep(0.3)
    with open(os.path.join(results, "wine_startup.json"), "w") as f:
        json.dump({"context": {"executable": "wine"}, "benchmarks": figures}, f, indent=1)


def main(results):
    exe = os.environ["VELLORA_EXE"]
    assets = os.environ["VELLORA_ASSET_DIR"]
    wine_run = os.environ["WINE_RUN"]
    bench_dir = os.environ["BENCH_WIN_DIR"]
    work = os.environ["E2E_WORK"]
    repetitions = int(os.environ.get("VELLORA_BENCH_REPETITIONS", "12"))
    os.makedirs(results, exist_ok=True)
    shutil.rmtree(work, ignore_errors=True)
    suite = v.Suite(exe, assets, wine_run, work, {})
    # VELLORA_BENCH_ONLY=screens,startup,input,idle,tour runs only those.
    only = [w for w in os.environ.get("VELLORA_BENCH_ONLY", "").split(",") if w]
    timer = os.environ.get("PIXEL_TIMER", "")
    try:
        if not only or "screens" in only:
            bench_screens(suite, bench_dir, results, repetitions)
        if not only or "startup" in only:
            bench_startup(suite, bench_dir, results, repetitions)
        if not only or "input" in only:
            if os.access(timer, os.X_OK):
                wine_feel.bench_input(suite, bench_dir, timer, results, repetitions)
            else:
                print("the X helper PixelTimer was not built: no input figures", file=sys.stderr)
        if not only or "idle" in only:
            wine_feel.bench_idle(suite, bench_dir, results)
        if not only or "tour" in only:
            wine_feel.bench_tour(suite, bench_dir, results)
    finally:
        suite.close()


if __name__ == "__main__":
    main(sys.argv[1])
