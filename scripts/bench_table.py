"""Prints the benchmark results of one run as a table of ratios.

    bench_table.py RESULTS_DIR

Reads every Google Benchmark JSON file in the folder. A figure whose label says "vs NAME" is
divided by NAME repetition by repetition (repetition i by repetition i, both measured in the
same run), and the table shows the minimum, median and maximum of those ratios; "goal 1.25x"
is checked against the median ratio, "goal 8ms" against the median time. A figure that is not
a time says its unit ("unit %", "unit MB", "unit /s": its value is the record's real_time as
it stands): the table shows its differences to its baseline, repetition by repetition, in that
unit, instead of the ratios, and "goal +0.1" is checked against their median.
Figures without a baseline show their times. Baselines only appear in the figures' rows.
"""
import json
import pathlib
import re
import statistics
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def read_runs(folder):
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        data = json.loads(path.read_text())
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            name = b.get("run_name", b["name"])
            entry = runs.setdefault(name, {"label": "", "times": {}})
            entry["label"] = b.get("label", entry["label"])
            ns = b["real_time"] * UNIT_NS[b.get("time_unit", "ns")]
            entry["times"][b.get("repetition_index", len(entry["times"]))] = ns
    return runs


def parse_label(label):
    base, goal, unit = None, None, None
    for part in (p.strip() for p in label.split(";")):
        if part.startswith("vs "):
            base = part[3:].strip()
        elif part.startswith("goal "):
            goal = part[5:].strip()
        elif part.startswith("unit "):
            unit = part[5:].strip()
    return base, goal, unit


def show_time(ns, unit=None):
    if unit:
        return f"{ns:.3g} {unit}"
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def check(goal, ratio, median_ns, diff=None):
    if not goal:
        return ""
    if goal.startswith("+"):
        ok = diff is not None and diff <= float(goal[1:])
    elif goal.endswith("x"):
        ok = ratio is not None and ratio <= float(goal[:-1])
    elif goal.endswith("ms"):
        ok = median_ns <= float(goal[:-2]) * 1e6
    else:
        return f"goal {goal}?"
    return f"<= {goal} {'ok' if ok else 'OVER'}"


def main(folder):
    runs = read_runs(folder)
    baselines = {parse_label(r["label"])[0] for r in runs.values()}
    rows = [("figure", "baseline", "ratio min / median / max", "median time", "goal")]
    def natural(name):
        return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]

    for name, run in sorted(runs.items(), key=lambda item: natural(item[0])):
        if name in baselines:
            continue
        base, goal, unit = parse_label(run["label"])
        times = run["times"]
        median_ns = statistics.median(times.values())
        ratio_text, ratio, diff, base_text = "", None, None, ""
        if base in runs:
            other = runs[base]["times"]
            if unit or (goal and goal.startswith("+")):
                diffs = sorted(times[i] - other[i] for i in times if i in other)
                if diffs:
                    diff = statistics.median(diffs)
                    ratio_text = "diff " + " / ".join(f"{d:+.3g}" for d in
                                                      (diffs[0], diff, diffs[-1]))
            else:
                ratios = sorted(times[i] / other[i] for i in times if i in other and other[i] > 0)
                if ratios:
                    ratio = statistics.median(ratios)
                    ratio_text = f"{ratios[0]:.2f} / {ratio:.2f} / {ratios[-1]:.2f}"
            base_text = f"{base} ({show_time(statistics.median(other.values()), unit)})"
        elif base:
            base_text = f"{base} (not run)"
        verdict = check(goal, ratio, median_ns, diff)
        rows.append((name, base_text, ratio_text, show_time(median_ns, unit), verdict))
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    for r in rows:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
