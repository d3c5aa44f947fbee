"""The setup program that make dist leaves, in a Wine prefix of its own made afresh: a silent
install puts the album, its Start menu shortcut and its entry under the user's Apps in place;
the album started as the shortcut starts it keeps a page beside itself; a second install (an
update) replaces the program and data2\\ and keeps the page; the uninstaller, run silently as
Apps runs it, takes everything but the pages."""

import filecmp
import glob
import os
import re
import shutil
import subprocess

import pytest

import vellora_e2e as v

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellora2"
# The prefix's making and two installs come on top of the usual steps.
TIME_LIMIT = 300


@pytest.fixture(scope="module")
def suite(request):
    from conftest import _suite
    wine_run = os.environ.get("WINE_RUN", "")
    # Its own prefix, made afresh: an install left by an earlier run must not count.
    prefix = os.environ.setdefault("E2E_PREFIX", os.path.join(os.path.dirname(wine_run), "wineprefix-setup"))
    if os.path.isdir(prefix):
        subprocess.run([v.WINESERVER, "-k"], env=dict(os.environ, WINEPREFIX=prefix), capture_output=True,
                       timeout=30)
        shutil.rmtree(prefix)
    s = _suite(request, with_printer=False)
    yield s
    s.close()


@pytest.fixture(scope="module")
def dist(suite):
    """The folder, zip and setup program make dist makes, from the built program and assets."""
    build = os.path.join(suite.work, "build")
    os.makedirs(os.path.join(build, "win"))
    os.symlink(suite.exe, os.path.join(build, "win", "Vellora2.exe"))
    os.symlink(suite.assets, os.path.join(build, "assets"))
    out = os.path.join(suite.work, "dist")
    subprocess.run([os.path.join(SOURCE, "scripts", "dist.sh"), build, out], check=True, capture_output=True)
    return out


def version():
    text = open(os.path.join(SOURCE, "resources", "resource.h")).read()
    return re.search(r'#define VELLORA_VERSION_TEXT "(.*)"', text).group(1)


def wine(suite, *args, check=True):
    r = subprocess.run([suite.wine_run] + list(args), env=suite.env, cwd=suite.work, capture_output=True,
                       text=True, timeout=120, stdin=subprocess.DEVNULL)
    if check:
        assert r.returncode == 0, "%r: %d %s" % (args, r.returncode, r.stderr)
    return r


def registry_values(suite, key):
    """{name: value} of a key by `reg query`, or None where there is no such key."""
    r = wine(suite, "reg", "query", key, check=False)
    if r.returncode != 0:
        return None
    values = {}
    for line in r.stdout.replace("\r", "").splitlines():
        m = re.match(r"    (\S.*?)    (REG_\w+)    (.*)$", line)
        if m:
            values[m.group(1)] = m.group(3)
    return values


def local_app_data(suite):
    found = [d for d in glob.glob(os.path.join(suite.prefix, "drive_c", "users", "*", "AppData", "Local"))
             if d.split(os.sep)[-3] != "Public"]
    assert len(found) == 1, found
    return found[0]


def windows_path(suite, unix):
    rel = os.path.relpath(unix, os.path.join(suite.prefix, "drive_c"))
    return "C:\\" + rel.replace("/", "\\")


def unix_path(suite, win):
    assert win[:3].upper() == "C:\\", win
    return os.path.join(suite.prefix, "drive_c", *win[3:].split("\\"))


def tree(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, ds, fs in os.walk(folder) for f in ds + fs)


def start_menu_link(suite):
    users = os.path.dirname(os.path.dirname(local_app_data(suite)))
    return os.path.join(users, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                        "Vellora 2.lnk")


def start_from_shortcut(suite, link):
    """The album as a double-click on the shortcut starts it: its target, in its working folder."""
    album = v.Album(suite, unix_path(suite, link["working_dir"]))
    suite.albums.append(album)
    # Wine's output goes beside the suite's files, not into the album's folder.
    album.out = open(os.path.join(suite.work, "installed-wine.out"), "ab")
    album.proc = subprocess.Popen([suite.wine_run, link["target"]], cwd=album.home, env=suite.env,
                                  stdin=subprocess.DEVNULL, stdout=album.out, stderr=album.out)
    assert suite.desk.wait_window(v.MAIN_TITLE, timeout=30), "the installed album shows no window"
    return album


def test_install_play_update_and_uninstall_keep_the_pages(suite, dist, screens):
    setup = os.path.join(dist, "Vellora2-setup.exe")
    package = os.path.join(dist, "Vellora2")
    home = os.path.join(local_app_data(suite), "Programs", "Vellora 2")

    # A silent install: the package's files and the uninstaller in the user's programs folder.
    wine(suite, v.wine_path(setup), "/S")
    assert tree(home) == sorted(tree(package) + ["Uninstall.exe"])
    assert filecmp.cmp(os.path.join(home, "Vellora2.exe"), suite.exe, shallow=False)

    # The Start menu shortcut starts the program in its own folder.
    with open(start_menu_link(suite), "rb") as f:
        link = v.parse_shell_link(f.read())
    assert link["target"] == windows_path(suite, os.path.join(home, "Vellora2.exe"))
    assert link["working_dir"] == windows_path(suite, home)
    assert link["arguments"] == ""
    assert not glob.glob(os.path.join(os.path.dirname(local_app_data(suite)), "Desktop", "*.lnk")), \
        "a desktop shortcut nobody asked for"

    # The entry under the user's Apps.
    entry = registry_values(suite, UNINSTALL_KEY)
    assert entry is not None, "no uninstall entry"
    uninstaller = windows_path(suite, os.path.join(home, "Uninstall.exe"))
    assert {k: entry.get(k) for k in ("DisplayName", "DisplayVersion", "InstallLocation", "UninstallString",
                                      "QuietUninstallString", "DisplayIcon")} == {
        "DisplayName": "Vellora 2", "DisplayVersion": version(),
        "InstallLocation": windows_path(suite, home),
        "UninstallString": '"%s"' % uninstaller, "QuietUninstallString": '"%s" /S' % uninstaller,
        "DisplayIcon": link["target"] + ",0"}

    # A page made in the installed album, with every hint already seen.
    with open(os.path.join(home, "options2.dta"), "wb") as f:
        f.write(v.options_bytes(0, 0, 0, 0))
    album = start_from_shortcut(suite, link)
    screens.to_book_by_click()
    sid = v.sticker_of(v.IDM_SLOT_FIRST, 1)
    x, y = v.place(screens, v.IDM_SLOT_FIRST, 300, 250)
    assert screens.quit_by_key(album) == 0
    assert [r[:3] for r in album.scene(1)] == [(sid, x, y)], "the page is not in the album's folder"
    pages = {name: album.read(name) for name in ["options2.dta"] +
             [os.path.join("save2", n) for n in os.listdir(album.path("save2"))]}

    # An update over an older copy: the program and data2\ replaced, the page and options kept.
    with open(os.path.join(home, "Vellora2.exe"), "ab") as f:
        f.write(b"an older copy")
    with open(os.path.join(home, "data2", "z9999.dat"), "wb") as f:
        f.write(b"a picture only an older copy had")
    wine(suite, v.wine_path(setup), "/S")
    assert filecmp.cmp(os.path.join(home, "Vellora2.exe"), suite.exe, shallow=False)
    assert sorted(os.listdir(os.path.join(home, "data2"))) == sorted(os.listdir(os.path.join(package, "data2")))
    assert {name: album.read(name) for name in pages} == pages
    assert tree(home) == sorted(set(tree(package) + ["Uninstall.exe", "save2"] + list(pages)))

    # Removed silently, as the Apps entry removes it: the uninstaller hands over to a copy of
    # itself and returns, so this waits for the end of that copy's work.
    quiet = re.match(r'"(.*)" (.*)$', entry["QuietUninstallString"])
    wine(suite, quiet.group(1), *quiet.group(2).split())
    left = sorted(["save2"] + list(pages))
    assert v.poll(lambda: tree(home) == left, timeout=60), "left after removal: %r" % tree(home)
    assert {name: album.read(name) for name in pages} == pages
    assert v.poll(lambda: registry_values(suite, UNINSTALL_KEY) is None, timeout=30), "the Apps entry stays"
    assert not os.path.exists(start_menu_link(suite))


def uninstaller_texts(suite):
    # The page's subtitle follows the caption; on these pages it is a space.
    rc, out = suite.probe("texts", "Remove Vellora 2 ")
    return out if rc == 0 else ""


def test_the_uninstallers_last_page_names_the_pages_it_left(suite, dist, desk):
    """Removed by a parent with the uninstaller's window: the box about the pages left as it
    comes, the last page says where the pages still are."""
    home = os.path.join(local_app_data(suite), "Programs", "Vellora 2")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(os.path.join(home, "save2"))
    page = v.make_scene_file([(v.sticker_of(v.IDM_SLOT_FIRST, 1), 10, 20, 0, 0)])
    with open(os.path.join(home, "save2", v.SAVE_FILES[1]), "wb") as f:
        f.write(page)
    with open(os.path.join(home, "options2.dta"), "wb") as f:
        f.write(v.options_bytes(0, 0, 0, 0))
    # The music switch, off: a choice of the child's as much as the hints seen.
    with open(os.path.join(home, "music2.dta"), "wb") as f:
        f.write(b"\x08\0\0\0STKRMUSC\0\x02\0\0\0\0\0\0")
    wine(suite, v.wine_path(os.path.join(dist, "Vellora2-setup.exe")), "/S")
    kept = {n: open(os.path.join(home, n), "rb").read()
            for n in ["options2.dta", "music2.dta", os.path.join("save2", v.SAVE_FILES[1])]}

    # Started as Apps starts it; the copy it hands over to holds no pipe of ours.
    subprocess.run([suite.wine_run, windows_path(suite, os.path.join(home, "Uninstall.exe"))], env=suite.env,
                   cwd=suite.work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=120)
    # The one question: the box about the pages (an item of the list below this text), left
    # as it comes, not ticked.
    assert v.poll(lambda: "kept unless you tick the box" in uninstaller_texts(suite), timeout=30), \
        suite.probe("windows")
    desk.key("Return", at=(v.SCREEN_W // 2, v.SCREEN_H // 2))
    assert v.poll(lambda: "still here" in uninstaller_texts(suite), timeout=60), uninstaller_texts(suite)
    last = uninstaller_texts(suite)
    for name in ("save2", "options2.dta", "music2.dta"):
        assert windows_path(suite, os.path.join(home, name)) in last, last
    desk.key("Return", at=(v.SCREEN_W // 2, v.SCREEN_H // 2))
    assert desk.wait_no_window("^Remove Vellora 2", timeout=30)
    assert v.poll(lambda: tree(home) == sorted(["save2"] + list(kept)), timeout=30), tree(home)
    assert {n: open(os.path.join(home, n), "rb").read() for n in kept} == kept
