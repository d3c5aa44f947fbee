"""The screen's places, the buttons' command IDs and the data files' names, read from the
header that the program and the asset generator share (resources/Assets.h), so that the
checks place and name things exactly as the program does.

Each integer constant and command ID is a module attribute of the header's name
(SCREEN_W and SCREEN_H for the screen's size); each place is an (x, y, w, h) tuple and each
table a list."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources",
                      "Assets.h")


def _read(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"//[^\n]*", "", f.read())
    names = {}

    def value(expr):
        return eval(expr.strip(), {"__builtins__": {}}, dict(names))  # the header's own arithmetic

    for key, expr in re.findall(r"^#define\s+(\w+)\s+(\d+)\s*$", text, re.M):
        names[key] = int(expr)
    for key, expr in re.findall(r"^#define\s+(\w+)\s+\"(\w+)\"\s*$", text, re.M):
        names[key] = expr
    for kind, key, count, body in re.findall(
            r"constexpr\s+(int|PanelPlace|const char\*)\s+(\w+)(\[\w*\])?\s*=\s*([^;]+);", text):
        if kind == "int":
            names[key] = value(body)
        elif kind == "PanelPlace" and not count:
            names[key] = tuple(value(e) for e in body.strip(" \n{}").split(","))
        elif kind == "PanelPlace":
            names[key] = [tuple(value(e) for e in place.split(","))
                          for place in re.findall(r"\{([^{}]+)\}", body)]
        else:
            names[key] = re.findall(r"\"(\w+)\"", body)
    return names


globals().update(_read(HEADER))
SCREEN_W, SCREEN_H = g_nScreenWidth, g_nScreenHeight  # noqa: F821 (read from the header)


def sticker_file(category, slot):
    """The sticker picture "sCCSS" of category and slot, both from 1."""
    return "s%02d%02d" % (category, slot)


def sheet_file(category, slot):
    """The sheet slot's picture "bCCSS" of category and slot, both from 1."""
    return "b%02d%02d" % (category, slot)


def data_file_names():
    """Every data file the program reads, without the folder and the ".dat"."""
    g = globals()
    singles = [g[k] for k in sorted(g) if k.endswith("_FILE") and isinstance(g[k], str)]
    tables = BACKGROUND_FILES + COMMAND_BUTTON_FILES + CATEGORY_TAB_FILES  # noqa: F821
    per_sticker = [f(c, s) for f in (sticker_file, sheet_file)
                   for c in range(1, CATEGORY_TAB_COUNT + 1)  # noqa: F821
                   for s in range(1, STICKER_SLOT_COUNT + 1)]  # noqa: F821
    return singles + tables + per_sticker


if __name__ == "__main__":
    # `python3 -m vellora_formats.geometry data-files`: one name a line, for the scripts.
    import sys
    if sys.argv[1:] != ["data-files"]:
        sys.exit("usage: python3 -m vellora_formats.geometry data-files")
    print("\n".join(data_file_names()))
