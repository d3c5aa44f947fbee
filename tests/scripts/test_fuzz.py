"""fuzz.sh runs each fuzz target within its share of the cores and reports what each did.

The targets are stand-ins that log their arguments and print what libFuzzer prints at the end
of a run; nproc is a stand-in too, so that the share of the cores does not depend on the machine.
"""
import os
import re
import subprocess
import textwrap

import pytest

SCRIPT = os.path.join(os.environ.get("VELLORA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")),
                      "scripts", "fuzz.sh")


def _write_tool(path, body):
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + textwrap.dedent(body))
    os.chmod(path, 0o755)


def _tree(tmp_path, targets, cores):
    """A source tree naming the targets, a build tree with stand-ins for them, and nproc."""
    src, build, bindir = tmp_path / "src", tmp_path / "build", tmp_path / "bin"
    (src / "tests" / "fuzz").mkdir(parents=True)
    (build / "fuzzers").mkdir(parents=True)
    bindir.mkdir()
    _write_tool(bindir / "nproc", "echo %d\n" % cores)
    for name, crashes in targets.items():
        (src / "tests" / "fuzz" / (name + ".cpp")).write_text("")
        # A stand-in: logs its arguments, and for a crash writes its unit where it was told to.
        _write_tool(build / "fuzzers" / name, """\
            echo "$*" >> "%s/args.log"
            for a; do case $a in -runs=*) runs=${a#-runs=} ;; -artifact_prefix=*) prefix=${a#-artifact_prefix=} ;; esac; done
            printf '#%%s\\tDONE   cov: 41 ft: 97 corp: 5/60b lim: 4 exec/s: 1000 rss: 30Mb\\n' "${runs:-7}"
            echo "stat::number_of_executed_units: ${runs:-7}"
            if [ %d = 1 ]; then
              touch "${prefix}crash-0123"
              echo "artifact_prefix='$prefix'; Test unit written to ${prefix}crash-0123"
              exit 1
            fi
            """ % (tmp_path, 1 if crashes else 0))
    return src, build, bindir


def _run(tmp_path, targets, cores, jobs, runs, names=()):
    src, build, bindir = _tree(tmp_path, targets, cores)
    env = dict(os.environ, PATH=str(bindir) + os.pathsep + os.environ["PATH"])
    done = subprocess.run(["sh", SCRIPT, str(build), str(src), "5", str(jobs), str(runs), *names],
                          env=env, capture_output=True, text=True, timeout=120)
    log = tmp_path / "args.log"
    calls = log.read_text().splitlines() if log.exists() else []
    rows = {}
    for line in done.stdout.splitlines():
        cells = line.split()
        if cells and cells[0] in [n[len("fuzz_"):] for n in targets]:
            rows[cells[0]] = cells
    return done, calls, rows, build


CASES = [
    # name, cores, jobs asked, runs, processes per target expected, runs per process expected
    ("one each on half the cores", 4, 0, 0, 1, None),
    ("more asked than half the cores", 4, 6, 1000, 1, "1000"),
    ("spare cores go to one target", 8, 0, 1000, 4, "250"),
    ("fewer asked than half the cores", 16, 2, 1000, 2, "500"),
]


@pytest.mark.parametrize("name,cores,jobs,runs,per_target,per_process", CASES, ids=[c[0] for c in CASES])
def test_share_of_the_cores(tmp_path, name, cores, jobs, runs, per_target, per_process):
    targets = {"fuzz_alpha": False, "fuzz_beta": False} if per_target == 1 else {"fuzz_alpha": False}
    names = () if per_target == 1 else ("fuzz_alpha",)
    done, calls, rows, build = _run(tmp_path, targets, cores, jobs, runs, names)
    assert done.returncode == 0, done.stdout + done.stderr
    assert len(calls) == per_target * len(targets), calls
    for call in calls:
        if per_process:
            assert "-runs=%s" % per_process in call.split(), call
        else:
            assert not any(a.startswith("-runs=") for a in call.split()), call
    # Each process of a target has its own seed and the target's corpus folder first.
    seeds = sorted(re.search(r"-seed=(\d+)", c).group(1) for c in calls if "alpha" in c)
    assert seeds == [str(i + 1) for i in range(per_target)]
    for cells in rows.values():
        # The processes' executions add up: each stand-in runs what it is given, or 7.
        assert int(cells[2]) == (runs if runs else 7 * per_target), cells
        assert cells[4:7] == ["41", "97", "0"] and cells[7] == "clean", cells
    assert sorted(rows) == sorted(n[len("fuzz_"):] for n in targets)


def test_dictionary_flags_and_seed_folders_are_passed(tmp_path):
    src, build, bindir = _tree(tmp_path, {"fuzz_alpha": False}, 8)
    fuzz = src / "tests" / "fuzz"
    (fuzz / "alpha.dict").write_text('"MThd"\n')
    (fuzz / "alpha.options").write_text("# why\n-max_len=99\n")
    (fuzz / "corpus" / "alpha").mkdir(parents=True)
    (fuzz / "crashes" / "alpha").mkdir(parents=True)
    env = dict(os.environ, PATH=str(bindir) + os.pathsep + os.environ["PATH"])
    done = subprocess.run(["sh", SCRIPT, str(build), str(src), "5", "1", "0"], env=env,
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stdout + done.stderr
    args = (tmp_path / "args.log").read_text().split()
    assert "-dict=%s" % (fuzz / "alpha.dict") in args
    assert "-max_len=99" in args and "-max_total_time=5" in args
    folders = [a for a in args if not a.startswith("-")]
    assert folders == [str(build / "fuzz" / "corpus" / "alpha"), str(fuzz / "corpus" / "alpha"),
                       str(fuzz / "crashes" / "alpha")]


def test_a_finding_fails_the_run_and_names_its_file(tmp_path):
    done, calls, rows, build = _run(tmp_path, {"fuzz_alpha": False, "fuzz_beta": True}, 8, 0, 0)
    assert done.returncode == 1
    assert rows["alpha"][7] == "clean"
    crash = build / "fuzz" / "crashes" / "beta" / "crash-0123"
    assert crash.exists()
    assert " ".join(rows["beta"][7:]) == "FOUND: %s" % crash
    assert str(build / "fuzz" / "crashes") in done.stdout
