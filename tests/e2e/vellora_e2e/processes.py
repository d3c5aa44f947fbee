"""The processes the suite starts for itself: a private Xvfb, the Wine prefix's session and a
private cupsd with a PDF printer. Each is ended by its own handle: the Xvfb and the cupsd by
PID, the Wine session by wineserver -k with this prefix only."""

import contextlib
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

WINESERVER = "/usr/lib/wine/wineserver"


def now_ms():
    return time.monotonic() * 1000.0


def poll(fn, timeout=10.0, interval=0.05):
    """Calls fn until it returns something true; returns that, or the last value on time out."""
    end = time.monotonic() + timeout
    value = fn()
    while not value and time.monotonic() < end:
        time.sleep(interval)
        value = fn()
    return value


def end_process(proc):
    """Ends a server this suite started (by its own handle, never by name)."""
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Xvfb:
    def __init__(self, workdir, width, height):
        self.log = open(os.path.join(workdir, "xvfb.log"), "wb")
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"],
            pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        os.close(w)
        buf = b""
        end = time.monotonic() + 15
        while not buf.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(r, 32)
            if not chunk:
                break
            buf += chunk
        os.close(r)
        if not buf.strip():
            self.stop()
            raise RuntimeError("Xvfb gave no display number")
        self.display = ":" + buf.decode().strip()

    def stop(self):
        end_process(self.proc)
        self.proc = None
        self.log.close()


class WinePrefix:
    """The suite's own prefix beside the build's Wine wrapper, apart from the unit tests' one."""

    def __init__(self, wine_run):
        self.wine_run = wine_run
        # A run of its own (the soak) may take a prefix of its own, to go on beside the suite.
        self.path = os.environ.get("E2E_PREFIX") or \
            os.path.join(os.path.dirname(wine_run), "wineprefix-e2e")

    def start_session(self, env, cwd):
        """Makes the prefix if it is new and starts its session on env's display. A session
        that does not come up (seen once on a loaded machine: Wine's first command hung) is
        ended and started once more, saying so."""
        command = [self.wine_run, "cmd", "/c", "exit"]
        try:
            subprocess.run(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=180)
        except subprocess.TimeoutExpired:
            print("e2e: the Wine session did not come up in 180 s; starting it once more",
                  file=sys.stderr, flush=True)
            self.stop(env)
            subprocess.run(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=180)

    def stop(self, env):
        """Ends every process of this prefix (and of no other), and waits for its server to be
        gone, so that the next session cannot meet a server still bound to an old display."""
        if os.path.isdir(self.path):
            subprocess.run([WINESERVER, "-k"], env=env, capture_output=True, timeout=30)
            subprocess.run([WINESERVER, "-w"], env=env, capture_output=True, timeout=30)


def context_switches(pid):
    """The wake-ups of a process so far: voluntary and involuntary context switches summed
    over its threads."""
    total = 0
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


@contextlib.contextmanager
def immutable(path):
    """The folder cannot change: no file is created, renamed or removed in it (chattr +i)."""
    subprocess.run(["chattr", "+i", path], check=True, capture_output=True)
    try:
        yield
    finally:
        subprocess.run(["chattr", "-i", path], check=True, capture_output=True)


def wine_path(unix_path):
    """How Wine names a directory outside its C: drive (the program's current directory)."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class PrivateCups:
    """A cupsd of our own on a unix socket, with a cups-pdf printer as its default."""

    def __init__(self, root):
        self.root = root
        for d in ("etc/ppd", "spool/tmp", "cache", "run", "log"):
            os.makedirs(os.path.join(root, d), exist_ok=True)
        # A unix socket path has room for about 100 bytes: keep it short whatever the build path.
        self.sockdir = tempfile.mkdtemp(prefix="vcups-")
        self.sock = os.path.join(self.sockdir, "cups.sock")
        with open(os.path.join(root, "etc/cupsd.conf"), "w") as f:
            f.write("LogLevel warn\nListen %s\nBrowsing No\nWebInterface No\n"
                    "<Location />\n  Order allow,deny\n  Allow from all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                    "</Policy>\n" % self.sock)
        with open(os.path.join(root, "etc/cups-files.conf"), "w") as f:
            f.write("ServerRoot {r}/etc\nRequestRoot {r}/spool\nTempDir {r}/spool/tmp\n"
                    "CacheDir {r}/cache\nStateDir {r}/run\nErrorLog {r}/log/error_log\n"
                    "AccessLog {r}/log/access_log\nPageLog {r}/log/page_log\n"
                    "SystemGroup root\n".format(r=root))
        self.out = open(os.path.join(root, "log/cupsd.out"), "wb")
        self.proc = subprocess.Popen(
            ["/usr/sbin/cupsd", "-f", "-c", os.path.join(root, "etc/cupsd.conf"),
             "-s", os.path.join(root, "etc/cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=self.out, stderr=self.out)
        env = dict(os.environ, CUPS_SERVER=self.sock)
        # lpstat -r exits 0 either way; only its words tell whether the scheduler answers.
        ready = poll(lambda: subprocess.run(["lpstat", "-r"], env=env, capture_output=True)
                     .stdout.strip() == b"scheduler is running", timeout=10)
        if not ready:
            self.stop()
            raise RuntimeError("private cupsd did not come up")
        ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
        try:
            subprocess.run(["lpadmin", "-p", "PDF", "-v", "cups-pdf:/", "-P", ppd, "-E"],
                           env=env, capture_output=True, check=True)
            subprocess.run(["lpadmin", "-d", "PDF"], env=env, capture_output=True, check=True)
        except subprocess.CalledProcessError:
            self.stop()   # nobody else would end this cupsd
            raise

    def stop(self):
        end_process(self.proc)
        self.proc = None
        self.out.close()
        shutil.rmtree(self.sockdir, ignore_errors=True)
