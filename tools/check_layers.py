#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Checks the include arrows between the product's folders.

    check_layers.py [ROOT]    (default: the tree this script belongs to)

Reads every #include of the C++ files in the product's folders and prints
"path:line: ..." for each one that points where its folder may not look:
base is the bottom, calc and reader (the film facts and the loading of the
film reader module) stand on base only, plan on reader and base, settings,
controls and indicator each on base only, ui on all of those but plan,
media (the film reader module) on reader, plan and base, encode (running
the encoder) on reader, plan and base, and cli on calc, plan, reader,
encode and base; reader, plan, media, encode and cli without Qt. The tests,
tools and benchmarks are not checked.

Exit status: 0 when every arrow is allowed, 1 when one is not, 2 when ROOT
holds none of the product's folders.
"""

import os
import re
import sys

# The folders each product folder may include from, itself included.
ALLOWED = {
    "base": {"base"},
    "calc": {"base", "calc"},
    "settings": {"base", "settings"},
    "controls": {"base", "controls"},
    "indicator": {"base", "indicator"},
    "reader": {"base", "reader"},
    "ui": {"base", "calc", "settings", "controls", "indicator", "reader", "ui"},
    "plan": {"base", "reader", "plan"},
    "media": {"base", "reader", "plan", "media"},
    "encode": {"base", "reader", "plan", "encode"},
    "cli": {"base", "calc", "plan", "reader", "encode", "cli"},
}
# Folders that stay free of Qt, so that they build without it.
WITHOUT_QT = {"reader", "plan", "media", "encode", "cli"}

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inl", ".ipp")

# Comments go, string and character literals stay, so that an include in a
# comment is no arrow and "//" in a literal starts no comment.
TOKENS = re.compile(
    r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL
)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"\n]+)"|<([^>\n]+)>)', re.MULTILINE)
QT_HEADER = re.compile(r"^Q[A-Za-z]")


def without_comments(text):
    def blank(match):
        token = match.group(0)
        if token.startswith("/"):
            # Keeps the line numbers of what follows.
            return " " + "\n" * token.count("\n")
        return token

    return TOKENS.sub(blank, text)


def folder_of(root, path):
    """The tree's top folder holding path, or None outside the tree."""
    relative = os.path.relpath(path, root)
    if relative == os.pardir or relative.startswith(os.pardir + os.sep):
        return None
    return relative.split(os.sep)[0]


def included_folder(root, source, name, quoted):
    """The top folder that #include NAME in SOURCE reads from, None for a
    header from outside the tree, "" when it cannot be told."""
    # Quoted names are looked up beside the including file first; after that
    # the tree's root is the one include folder of every target.
    bases = [os.path.dirname(source), root] if quoted else [root]
    for base in bases:
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path):
            return folder_of(root, path)
    first = os.path.normpath(name).split(os.sep)[0]
    if first in ALLOWED or os.path.isdir(os.path.join(root, first)):
        # A header of ours that is not there still says where it points.
        return first
    return "" if quoted else None


def check_file(root, folder, path):
    problems = []
    with open(path, encoding="utf-8", errors="replace") as file:
        text = without_comments(file.read())
    shown = os.path.relpath(path, root)
    for match in INCLUDE.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        quoted = match.group(1) is not None
        name = match.group(1) if quoted else match.group(2)
        spelled = f'"{name}"' if quoted else f"<{name}>"
        if folder in WITHOUT_QT and QT_HEADER.match(name):
            problems.append(f"{shown}:{line}: {folder} includes {spelled}: {folder} uses no Qt")
            continue
        target = included_folder(root, path, name, quoted)
        if target is None:
            continue
        if target == "":
            problems.append(f"{shown}:{line}: {spelled} is found neither beside the file nor "
                            "from the tree's root")
        elif target not in ALLOWED[folder]:
            allowed = ", ".join(sorted(ALLOWED[folder]))
            problems.append(f"{shown}:{line}: {folder} includes {spelled} from {target}; "
                            f"{folder} may include only {allowed}")
    return problems


def check_tree(root):
    problems = []
    folders = [folder for folder in ALLOWED if os.path.isdir(os.path.join(root, folder))]
    for folder in folders:
        for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
            subdirectories.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    problems += check_file(root, folder, os.path.join(directory, name))
    return folders, problems


def main(argv):
    if len(argv) > 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(argv[1] if len(argv) == 2 else os.path.join(here, os.pardir))
    folders, problems = check_tree(root)
    if not folders:
        print(f"{root}: none of the folders {', '.join(ALLOWED)}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
