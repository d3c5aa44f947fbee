"""install-deps.sh decides what to install and waits for another apt or dpkg run's lock.

dpkg-query, apt-get and sleep are stand-ins on PATH: dpkg-query reports the packages named in
FAKE_MISSING as not installed, apt-get answers each call with the next scripted result, and
sleep returns at once. One case runs the real apt-get update against package lists of its own
whose lock another process holds.
"""
import os
import subprocess
import sys
import textwrap

import pytest

SCRIPT = os.path.join(os.environ.get("VELLORA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")),
                      "scripts", "install-deps.sh")

LISTS_LOCKED = ("E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)\n"
                "E: Unable to lock directory /var/lib/apt/lists/")
FRONTEND_LOCKED = ("E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), "
                   "is another process using it?")
WAITING = "Another apt or dpkg run holds the package lock; waiting for it."
GAVE_UP = "Gave up waiting for the package lock."


def _write_tool(path, body):
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + textwrap.dedent(body))
    os.chmod(path, 0o755)


def _fake_tools(bindir, answers, update_runs_real_apt=False):
    """Stand-ins for the package tools. `answers`: (exit code, stderr) per apt-get call; calls past
    the list succeed. Every apt-get and sleep call is appended to calls.log."""
    os.makedirs(bindir)
    for i, (rc, err) in enumerate(answers):
        with open(os.path.join(bindir, "answer%d" % i), "w") as f:
            f.write("%d\n%s" % (rc, err))
    _write_tool(os.path.join(bindir, "dpkg-query"), """\
        for p; do :; done
        case " $FAKE_MISSING " in *" $p "*) printf 'unknown ok not-installed' ;; *) printf 'install ok installed' ;; esac
        """)
    real_update = 'case " $* " in *" update "*) [ -n "${REAL_APT_UPDATE:-}" ] && exec /usr/bin/apt-get "$@" ;; esac\n'
    _write_tool(os.path.join(bindir, "apt-get"), """\
        dir=$(dirname "$0")
        n=$(cat "$dir/calls.log" 2>/dev/null | grep -c '^apt-get')
        echo "apt-get $*" >> "$dir/calls.log"
        """ + (real_update if update_runs_real_apt else "") + """\
        [ -f "$dir/answer$n" ] || exit 0
        head -n 1 "$dir/answer$n" > "$dir/rc"
        tail -n +2 "$dir/answer$n" >&2
        exit $(cat "$dir/rc")
        """)
    _write_tool(os.path.join(bindir, "sleep"), """\
        echo "sleep $*" >> "$(dirname "$0")/calls.log"
        [ -z "${LOCK_HOLDER:-}" ] || { kill "$LOCK_HOLDER"; while [ ! -e "$LOCK_RELEASED" ]; do :; done; }
        """)
    _write_tool(os.path.join(bindir, "sudo"), 'exec "$@"\n')


def _run(tmp_path, answers, missing, extra_env=None, update_runs_real_apt=False):
    bindir = str(tmp_path / "bin")
    _fake_tools(bindir, answers, update_runs_real_apt)
    env = dict(os.environ, PATH=bindir + os.pathsep + os.environ["PATH"], FAKE_MISSING=missing)
    env.update(extra_env or {})
    done = subprocess.run(["sh", SCRIPT, "build"], env=env, capture_output=True, text=True, timeout=120)
    log = os.path.join(bindir, "calls.log")
    calls = open(log).read().splitlines() if os.path.exists(log) else []
    return done, calls


CASES = [
    # name, missing, apt-get answers, exit code, waits, apt-get calls, message expected
    ("everything installed", "", [], 0, 0, 0, None),
    ("free lock", "cmake googletest", [], 0, 0, 2, None),
    ("lists locked twice", "googletest", [(100, LISTS_LOCKED), (100, LISTS_LOCKED)], 0, 2, 4, WAITING),
    ("dpkg locked once", "googletest", [(0, ""), (100, FRONTEND_LOCKED)], 0, 1, 3, WAITING),
    ("other failure", "googletest", [(100, "E: Some index files failed to download.")], 1, 0, 1, None),
    ("locked for ever", "googletest", [(100, LISTS_LOCKED)] * 200, 1, 120, 121, GAVE_UP),
]


@pytest.mark.parametrize("name,missing,answers,rc,waits,apt_calls,message", CASES, ids=[c[0] for c in CASES])
def test_decision(tmp_path, name, missing, answers, rc, waits, apt_calls, message):
    done, calls = _run(tmp_path, answers, missing)
    assert done.returncode == rc, done.stderr
    assert sum(c.startswith("sleep") for c in calls) == waits, calls
    apt = [c for c in calls if c.startswith("apt-get")]
    assert len(apt) == apt_calls, calls
    if not missing:
        assert done.stderr == ""
        return
    assert ("Installing: " + missing) in done.stderr
    # The message comes once however long the wait.
    assert done.stderr.count(WAITING) == (1 if waits else 0), done.stderr
    if message:
        assert message in done.stderr
    if rc == 0:
        # apt waits for dpkg's lock itself; the last call installs exactly what was missing.
        assert all("-o DPkg::Lock::Timeout=" in c for c in apt), apt
        assert apt[-1].endswith("install -y -qq --no-install-recommends " + missing), apt
    else:
        assert "E: " in done.stderr  # apt's own reason is shown


@pytest.mark.skipif(os.geteuid() != 0 or not os.access("/usr/bin/apt-get", os.X_OK),
                    reason="needs root and apt-get")
def test_real_apt_lists_lock_is_waited_for(tmp_path):
    # Package lists, sources and caches of the test's own, so that nothing of the machine's is
    # touched and no network is needed; the lock on the lists is held by a child process that the
    # first wait ends.
    lists, cache = tmp_path / "lists", tmp_path / "cache"
    (lists / "partial").mkdir(parents=True)
    (cache / "archives" / "partial").mkdir(parents=True)
    (tmp_path / "parts").mkdir()
    (tmp_path / "sources.list").write_text("")
    conf = tmp_path / "apt.conf"
    conf.write_text('Dir::State::Lists "%s";\nDir::Cache "%s";\nDir::Etc::sourcelist "%s";\n'
                    'Dir::Etc::sourceparts "%s";\n' % (lists, cache, tmp_path / "sources.list", tmp_path / "parts"))
    released = tmp_path / "released"
    holder = subprocess.Popen([sys.executable, "-c", textwrap.dedent("""\
        import fcntl, os, signal, sys, time
        fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT)
        fcntl.lockf(fd, fcntl.LOCK_EX)
        asked = []
        signal.signal(signal.SIGTERM, lambda *_: asked.append(1))
        print("held", flush=True)
        for _ in range(6000):
            if asked:
                break
            time.sleep(0.05)
        fcntl.lockf(fd, fcntl.LOCK_UN)
        open(sys.argv[2], "w").close()
        """), str(lists / "lock"), str(released)], stdout=subprocess.PIPE, text=True)
    try:
        assert holder.stdout.readline().strip() == "held"
        done, calls = _run(tmp_path, [], "googletest", update_runs_real_apt=True,
                           extra_env={"APT_CONFIG": str(conf), "LOCK_HOLDER": str(holder.pid),
                                      "LOCK_RELEASED": str(released),
                                      "REAL_APT_UPDATE": "1"})
    finally:
        if holder.poll() is None:
            holder.kill()
        holder.wait()
    assert done.returncode == 0, done.stderr
    assert done.stderr.count(WAITING) == 1, done.stderr
    assert [c.split()[0] for c in calls] == ["apt-get", "sleep", "apt-get", "apt-get"], calls


# What each way in asks for. None of them but make test brings the test toolchain.
TESTING = {"clang", "clang-format", "valgrind", "cups", "poppler-utils", "libbenchmark-dev", "python3-pytest", "xdotool",
           "pulseaudio", "pulseaudio-utils"}
BUILDING = {"g++-mingw-w64-x86-64-posix", "googletest", "cmake", "librsvg2-dev"}
PACKAGING = {"zip", "nsis"}
RUNNING = {"wine64", "fluidsynth", "fluid-soundfont-gm", "alsa-utils"}
GROUP_CASES = [
    # name, command (SRC: the source tree), wanted, not wanted
    ("make run", ["sh", "SRC/scripts/run.sh", "BUILD", "1"], BUILDING | RUNNING,
     TESTING | PACKAGING | {"imagemagick"}),
    ("make install", ["sh", "SRC/scripts/run.sh", "--install", "BUILD", "1"],
     BUILDING | RUNNING | {"imagemagick"}, TESTING | PACKAGING),
    ("make dist", ["sh", "SRC/scripts/dist.sh", "--build", "BUILD", "DIST", "1"], BUILDING | PACKAGING,
     TESTING | RUNNING | {"imagemagick"}),
    ("make test", ["make", "-C", "SRC", "deps"], BUILDING | RUNNING | TESTING | PACKAGING | {"imagemagick"},
     set()),
]


@pytest.mark.parametrize("name,command,wanted,unwanted", GROUP_CASES, ids=[c[0] for c in GROUP_CASES])
def test_each_target_installs_its_groups(tmp_path, name, command, wanted, unwanted):
    # Nothing is installed; the stand-in make records what the script builds, and with which
    # groups, and fails, so that the script stops at its first build stage.
    bindir = tmp_path / "bin"
    _fake_tools(str(bindir), [])
    _write_tool(str(bindir / "dpkg-query"), "printf 'unknown ok not-installed'\n")
    real_make = subprocess.run(["sh", "-c", "command -v make"], capture_output=True, text=True).stdout.strip()
    if name != "make test":
        _write_tool(str(bindir / "make"), 'echo "make $*" >> "$(dirname "$0")/calls.log"\nexit 1\n')
    src = os.path.dirname(os.path.dirname(SCRIPT))
    args = [a.replace("SRC", src).replace("BUILD", str(tmp_path / "build")).replace("DIST", str(tmp_path / "dist"))
            for a in command]
    if args[0] == "make":
        args[0] = real_make
    env = dict(os.environ, PATH=str(bindir) + os.pathsep + os.environ["PATH"], DISPLAY=":99",
               HOME=str(tmp_path / "home"))
    env.pop("DEPS", None)
    env.pop("MAKEFLAGS", None)
    subprocess.run(args, env=env, capture_output=True, text=True, timeout=120)
    calls = (bindir / "calls.log").read_text().splitlines()
    installs = [c for c in calls if c.startswith("apt-get") and " install " in c]
    assert len(installs) == 1, calls
    asked = set(installs[0].split("--no-install-recommends ")[1].split())
    assert wanted <= asked, wanted - asked
    assert not (unwanted & asked), unwanted & asked
    # The build stages install nothing more than the script did.
    makes = [c for c in calls if c.startswith("make ")]
    groups = {"make run": "build assets run", "make install": "build assets run launcher",
              "make dist": "build assets package"}.get(name)
    for m in makes:
        assert m.endswith("DEPS=" + groups), makes
