"""Fixtures of the end-to-end suite. The program, the assets and the Wine wrapper come from
the environment that tests/e2e/CMakeLists.txt sets; a missing program fails every test."""

import os
import shutil

import pytest

import vellora_e2e as v


def _require():
    exe = os.environ.get("VELLORA_EXE", "")
    assets = os.environ.get("VELLORA_ASSET_DIR", "")
    wine_run = os.environ.get("WINE_RUN", "")
    problems = []
    if not exe or not os.path.isfile(exe):
        problems.append("Vellora2.exe was not built (VELLORA_EXE=%r)" % exe)
    if not assets or not os.path.isfile(os.path.join(assets, "Vellora2.mid")) \
            or not os.path.isdir(os.path.join(assets, "data2")):
        problems.append("no generated assets with data2/ and Vellora2.mid (VELLORA_ASSET_DIR=%r)" % assets)
    if not wine_run or not os.path.isfile(wine_run):
        problems.append("no Wine wrapper (WINE_RUN=%r)" % wine_run)
    for tool in ("Xvfb", "xdotool", "xwd", "pdftoppm"):
        if not shutil.which(tool):
            problems.append("%s is not installed" % tool)
    if problems:
        pytest.fail("; ".join(problems), pytrace=False)
    helpers = {k[len("E2E_"):]: val for k, val in os.environ.items()
               if k.startswith("E2E_") and k != "E2E_WORK"}
    return exe, assets, wine_run, helpers


def _suite(request, with_printer):
    exe, assets, wine_run, helpers = _require()
    work = os.path.join(os.environ.get("E2E_WORK") or os.path.join(os.path.dirname(wine_run), "e2e"),
                        request.module.__name__)
    shutil.rmtree(work, ignore_errors=True)
    return v.Suite(exe, assets, wine_run, work, helpers, with_printer=with_printer)


@pytest.fixture(scope="module")
def suite(request):
    s = _suite(request, with_printer=getattr(request.module, "NEEDS_PRINTER", False))
    yield s
    s.close()


@pytest.fixture
def album(suite, request):
    """A fresh start directory with every hint already seen; the test starts the program."""
    return suite.new_home(request.node.name, options=v.options_bytes(0, 0, 0, 0))


@pytest.fixture(autouse=True)
def end_programs(suite):
    """Whatever a test started is ended with it: a copy left running would make the next
    test's start a second instance."""
    yield
    for a in suite.albums:
        a.kill()


@pytest.fixture
def desk(suite):
    return suite.desk


def pytest_configure(config):
    config.addinivalue_line("markers", "slow: a long run, started by make soak only")


@pytest.fixture(autouse=True)
def time_limit(request):
    """A test that hangs (a modal box nobody closes, a stuck tool) fails instead of holding
    up the suite until ctest's time-out kills everything without cleaning up. A module may
    allow its tests more time with TIME_LIMIT (seconds)."""
    import signal
    limit = getattr(request.module, "TIME_LIMIT", 120)

    def expired(signum, frame):
        raise TimeoutError("test still running after %d s" % limit)
    old = signal.signal(signal.SIGALRM, expired)
    signal.alarm(limit)
    yield
    signal.alarm(0)
    signal.signal(signal.SIGALRM, old)


@pytest.fixture
def screens(suite):
    return v.Screens(suite)


@pytest.fixture
def book(album, screens):
    """The program started and on its book screen."""
    album.start()
    screens.to_book_by_click()
    return album
