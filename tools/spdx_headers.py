#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Checks or adds the licence lines at the top of every source file.

    spdx_headers.py --check [ROOT]    (default: the tree this script belongs to)
    spdx_headers.py --apply [ROOT]

Every source file of the tree (C++, CMake, shell, Python, the Windows
resources and the packaging templates) begins with these two lines, in the
comment syntax of its kind, after a "#!" line or an XML declaration:

    SPDX-License-Identifier: GPL-3.0-or-later
    SPDX-FileCopyrightText: the Tovrate authors

--check prints "path: ..." for each file without them and exits 1 when
there is one; --apply adds them where they are missing and leaves every
other file as it is, so it may run any number of times. The files are the
ones git tracks, or every file outside the build folders when ROOT is no
git checkout. Other files (pictures, fuzzing seeds, documentation, data)
are not looked at.

Exit status: 0 when every source file has its lines (or has them now),
1 when --check found one without, 2 on a usage error.
"""

import os
import re
import subprocess
import sys

LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"
COPYRIGHT = "SPDX-FileCopyrightText: the Tovrate authors"
AUTHORS = "the Tovrate authors"

# How many lines from the top the two lines may sit, after the first line
# that must stay first.
HEAD_LINES = 10

# A comment syntax: what opens and closes a comment line, and whether a
# blank line may part the licence lines from what follows.
HASH = ("# ", "", True)
SLASHES = ("// ", "", True)
XML = ("<!-- ", " -->", False)
# A blank line in a man page is a blank output line.
ROFF = ('.\\" ', "", False)

# File names and endings, the first that fits wins.
BY_NAME = {"CMakeLists.txt": HASH}
BY_ENDING = [
    (".cpp", SLASHES),
    (".h", SLASHES),
    (".rc", SLASHES),
    (".manifest", XML),
    (".cmake", HASH),
    (".py", HASH),
    (".sh", HASH),
    (".bash-completion", HASH),
    (".bash-completion.in", HASH),
    (".rules", HASH),
    # help2man ignores the lines before its include file's first section.
    (".h2m", HASH),
    (".desktop.in", HASH),
    (".xml.in", XML),
    (".1.in", ROFF),
]

SCRIPT = re.compile(rb"#!\s*\S*/(env\s+)?(sh|bash|python3?)\s*$")

BUILD_FOLDERS = ("build", ".git", ".cache")


def syntax_of(root, path):
    """The comment syntax of the source file `path`, or None for a file
    that is no source file."""
    name = os.path.basename(path)
    if name in BY_NAME:
        return BY_NAME[name]
    for ending, syntax in BY_ENDING:
        if name.endswith(ending):
            return syntax
    # A script without an ending: executable, and a shell or Python on its
    # "#!" line.
    full = os.path.join(root, path)
    if "." not in name and os.access(full, os.X_OK):
        with open(full, "rb") as file:
            if SCRIPT.match(file.readline()):
                return HASH
    return None


def tracked_files(root):
    """The files of the tree, relative to `root`: git's list, or a walk."""
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True
        ).stdout
        files = [name.decode() for name in listed.split(b"\0") if name]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = sorted(
                sub for sub in subfolders
                if not any(sub == b or sub.startswith(b + "-") for b in BUILD_FOLDERS)
            )
            for name in names:
                files.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(
        path for path in files
        if os.path.isfile(os.path.join(root, path))
        and not os.path.islink(os.path.join(root, path))
    )


def split_lines(data):
    """`data`'s lines with their line ends, and the line end to write."""
    lines = data.splitlines(keepends=True)
    newline = b"\r\n" if lines and lines[0].endswith(b"\r\n") else b"\n"
    return lines, newline


def first_kept(lines):
    """How many lines at the top must stay there: a "#!" line or an XML
    declaration."""
    if lines and (lines[0].startswith(b"#!") or lines[0].startswith(b"<?xml")):
        return 1
    return 0


def header_lines(data, syntax):
    """Which of the two lines `data`'s head has as comments of `syntax`:
    (the licence line, a copyright line naming the authors)."""
    opening, closing, _ = syntax
    lines, _ = split_lines(data)
    head = [line.decode("utf-8", "replace").strip()
            for line in lines[: first_kept(lines) + HEAD_LINES]]
    comments = [line[len(opening.strip()):].strip() for line in head
                if line.startswith(opening.strip()) and line.endswith(closing.strip())]
    comments = [text[: len(text) - len(closing.strip())].strip() if closing else text
                for text in comments]
    licence = LICENCE in comments
    copyright = any(text.startswith("SPDX-FileCopyrightText:") and AUTHORS in text
                    for text in comments)
    return licence, copyright


def missing(data, syntax):
    """What of the two lines `data`'s head lacks, as a text; empty when it
    has both."""
    licence, copyright = header_lines(data, syntax)
    lacking = []
    if not licence:
        lacking.append("no '" + LICENCE + "' line")
    if not copyright:
        lacking.append("no copyright line naming " + AUTHORS)
    return " and ".join(lacking)


def stamped(data, syntax):
    """`data` with the two lines added after the lines that stay first."""
    opening, closing, blank_after = syntax
    lines, newline = split_lines(data)
    kept = first_kept(lines)
    if kept and not lines[0].endswith(b"\n"):
        lines[0] += newline
    header = [(opening + text + closing).encode() + newline for text in (LICENCE, COPYRIGHT)]
    rest = lines[kept:]
    if blank_after and rest and rest[0].strip():
        header.append(newline)
    return b"".join(lines[:kept] + header + rest)


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in ("--check", "--apply"):
        sys.stderr.write(__doc__)
        return 2
    root = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                        os.pardir)
    failures = 0
    for path in tracked_files(root):
        syntax = syntax_of(root, path)
        if syntax is None:
            continue
        full = os.path.join(root, path)
        with open(full, "rb") as file:
            data = file.read()
        lacking = missing(data, syntax)
        if not lacking:
            continue
        if argv[1] == "--check":
            print(f"{path}: {lacking}")
            failures += 1
        elif any(header_lines(data, syntax)):
            # Half a header: a person has to look.
            print(f"{path}: {lacking}; not changed")
            failures += 1
        else:
            with open(full, "wb") as file:
                file.write(stamped(data, syntax))
            print(f"{path}: stamped")
    if failures and argv[1] == "--check":
        print(f"{failures} source files lack their licence lines; "
              "tools/spdx_headers.py --apply adds them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
