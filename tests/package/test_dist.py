"""What a Windows user unpacks: the folder and zip that scripts/dist.sh makes, and a README.txt
that tells a parent what the program really does (its keys from the program's own key table,
its message and file names from the program's own sources)."""

import glob
import os
import re
import subprocess
import zipfile

import pytest

EXE = os.environ.get("VELLORA_EXE", "")
ASSETS = os.environ.get("VELLORA_ASSET_DIR", "")
SOURCE = os.environ.get("VELLORA_SOURCE_DIR", "")

# Key names as a parent reads them, for the program's virtual-key codes.
KEY_WORDS = {"VK_RETURN": "Enter", "VK_SPACE": "space", "VK_PRIOR": "Page Up", "VK_UP": "Up arrow",
             "VK_NEXT": "Page Down", "VK_DOWN": "Down arrow"}
# What README.txt says each command does.
COMMAND_WORDS = {"IDM_START": "open the book", "IDM_PREVPAGE": "previous page", "IDM_NEXTPAGE": "next page",
                 "IDM_CLEAR": "clear the page", "IDM_FLIP": "flip", "IDM_REMOVE": "bin",
                 "IDM_INFO": "about the album", "IDM_PRINT": "print the page", "IDM_QUIT": "quit",
                 "IDM_SAVE_PICTURE": "picture of the page", "IDM_MUSIC": "music off"}


@pytest.fixture(scope="module")
def package(tmp_path_factory):
    if not os.path.isfile(EXE) or not os.path.isdir(os.path.join(ASSETS, "data2")):
        pytest.fail("no built program and assets (VELLORA_EXE=%r, VELLORA_ASSET_DIR=%r)" % (EXE, ASSETS),
                    pytrace=False)
    # dist.sh takes a build tree: one made of links to the real program and assets.
    build = tmp_path_factory.mktemp("build")
    os.mkdir(build / "win")
    os.symlink(EXE, build / "win" / "Vellora2.exe")
    os.symlink(ASSETS, build / "assets")
    dist = tmp_path_factory.mktemp("dist")
    subprocess.run([os.path.join(SOURCE, "scripts", "dist.sh"), str(build), str(dist)], check=True,
                   capture_output=True)
    return dist


def program_sources():
    paths = []
    for folder in os.listdir(SOURCE):
        if folder in ("tests", "tools", "build", "dist") or folder.startswith("."):
            continue
        paths += glob.glob(os.path.join(SOURCE, folder, "*.cpp")) + glob.glob(os.path.join(SOURCE, folder, "*.h"))
    return {p: open(p, encoding="utf-8").read() for p in paths}


# What README.txt says a key does whose binding has no command.
ACTION_WORDS = {"KEY_UNDO": "undo", "KEY_REDO": "redo"}


def key_table():
    """[(key, command)] of the program's key table; a key that wants modifiers held is named
    with them ("Ctrl+Z"), and one without a command by its action's words."""
    for text in program_sources().values():
        m = re.search(r"kKeys\[\] = \{(.*?)\n\};", text, re.S)
        if m:
            keys = []
            for key, action, command, modifiers in re.findall(
                    r"\{(VK_\w+|'\w')\s*,\s*([\w:]+)\s*,\s*(\w+)\s*,\s*\w+\s*(?:,\s*([^}]*))?\}",
                    m.group(1)):
                if command == "0":
                    command = ACTION_WORDS[action.split("::")[-1]]
                prefix = ("Ctrl+" if "MODIFIER_CTRL" in modifiers else "") + \
                    ("Shift+" if "MODIFIER_SHIFT" in modifiers else "")
                keys.append((prefix + key.strip("'") if prefix else key, command))
            return keys
    raise AssertionError("no key table in the program's sources")


def readme_section(text, heading):
    lines = text.split("\r\n")
    start = lines.index(heading) + 1
    end = next((i for i in range(start, len(lines)) if lines[i] and not lines[i].startswith(" ")), len(lines))
    return [l for l in lines[start:end] if l.strip()]


def test_the_folder_and_the_zip_hold_what_the_readme_lists(package):
    folder = package / "Vellora2"
    assert sorted(os.listdir(folder)) == ["CREDITS.txt", "README.txt", "Vellora2.exe", "Vellora2.mid", "data2"]
    assert len(os.listdir(folder / "data2")) == len(os.listdir(os.path.join(ASSETS, "data2")))
    with zipfile.ZipFile(package / "Vellora2.zip") as z:
        names = {n.rstrip("/") for n in z.namelist()}
    on_disk = {os.path.relpath(os.path.join(d, f), package) for d, ds, fs in os.walk(folder) for f in ds + fs}
    assert names == on_disk | {"Vellora2"}
    readme = open(folder / "README.txt", "rb").read().decode("ascii")
    listed = [l.split()[0] for l in readme_section(readme, "What is in the folder")]
    assert sorted(n.rstrip("\\") for n in listed) == sorted(os.listdir(folder))


@pytest.mark.parametrize("name", ["README.txt", "CREDITS.txt"])
def test_texts_have_windows_line_ends(package, name):
    data = open(package / "Vellora2" / name, "rb").read()
    assert data.count(b"\n") == data.count(b"\r\n") > 10


def test_readme_keys_are_the_programs_keys(package):
    readme = open(package / "Vellora2" / "README.txt", "rb").read().decode("ascii")
    lines = [l.strip() for l in readme_section(readme, "Keys")]
    table = key_table()
    assert table, "empty key table"
    described = []
    for key, command in table:
        word = KEY_WORDS.get(key, key.strip("'"))
        line = next((l for l in lines if re.match(r"(.*[ ,])?%s([ ,].*)?$" % re.escape(word), l.split("  ")[0])),
                    None)
        assert line, "README.txt does not name the key %s" % word
        assert COMMAND_WORDS.get(command, command) in line, "README.txt: %s does not %s" % (word, COMMAND_WORDS[command])
        described.append(line)
    # Every key line describes a key of the table.
    for line in lines:
        if line.endswith(":"):
            continue
        assert line in described, "README.txt names a key the program does not have: %r" % line


def test_readme_quotes_the_programs_message_and_file_names(package):
    readme = open(package / "Vellora2" / "README.txt", "rb").read().decode("ascii")
    flat = " ".join(readme.split())
    sources = "\n".join(program_sources().values())
    m = re.search(r'"A file \(" \+ \w+ \+ "\) needed for Vellora is missing\."', sources)
    assert m, "the missing-file message is not where README.txt quotes it from"
    assert '"A file (...) needed for Vellora is missing."' in flat
    for name in ("save2", "options2.dta", "data2"):
        assert re.search(r'"\\\\%s' % re.escape(name), sources), name
        assert name in flat
    assert "64-bit Windows" in flat


def test_the_setup_program_is_64_bit_with_the_programs_version_and_icon(package):
    from vellora_formats.icons import read_icon_entries
    from vellora_formats.pe import (IMAGE_FILE_MACHINE_AMD64, RT_ICON, RT_VERSION, by_type,
                                    read_machine, read_resources, version_strings)
    setup = str(package / "Vellora2-setup.exe")
    # Where only 64-bit programs run, a 32-bit setup program dies before it shows a window.
    assert read_machine(setup) == IMAGE_FILE_MACHINE_AMD64
    resources = read_resources(setup)
    _, strings = version_strings(next(iter(by_type(resources, RT_VERSION).values())))
    text = open(os.path.join(SOURCE, "resources", "resource.h")).read()
    version = re.search(r'#define VELLORA_VERSION_TEXT "(.*)"', text).group(1)
    assert (strings.get("ProductName"), strings.get("ProductVersion")) == ("Vellora 2", version)
    # Every picture of the program's icon file is among the setup program's icons.
    images = read_icon_entries(os.path.join(ASSETS, "resources", "Vellora2.ico"))
    icons = set(by_type(resources, RT_ICON).values())
    assert images and all(image in icons for image in images)
