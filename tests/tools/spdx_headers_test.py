#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""tools/spdx_headers.py on small trees made for each case."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                    "tools", "spdx_headers.py")

LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"
COPYRIGHT = "SPDX-FileCopyrightText: the Tovrate authors"


def lines(opening, closing="", newline="\n"):
    """The two lines as comments between `opening` and `closing`."""
    return "".join(f"{opening} {text}{closing}{newline}" for text in (LICENCE, COPYRIGHT))


# Files whose lines go on top, with a blank line before the text: the path,
# the comment mark of its kind and the text.
ON_TOP = [
    ("base/a.cpp", "//", "// A comment.\nint x;\n"),
    ("base/a.h", "//", "#pragma once\n"),
    ("base/CMakeLists.txt", "#", "add_library(a a.cpp)\n"),
    ("packaging/a.rules", "#", 'ACTION=="add"\n'),
    ("packaging/a.bash-completion", "#", "complete -F _a a\n"),
    ("packaging/a.bash-completion.in", "#", "complete -F _a a\n"),
    ("packaging/a.h2m", "#", "[SEE ALSO]\n"),
    ("packaging/a.desktop.in", "#", "[Desktop Entry]\n"),
]

# Each kind of source file: its path, its text, and its text once stamped.
KINDS = [(path, text, lines(mark) + "\n" + text) for path, mark, text in ON_TOP] + [
    # A blank first line is the one after the lines.
    ("cmake/Options.cmake", "\nset(A 1)\n", lines("#") + "\nset(A 1)\n"),
    ("tools/a.py", '#!/usr/bin/env python3\n"""Doc."""\n',
     '#!/usr/bin/env python3\n' + lines("#") + '\n"""Doc."""\n'),
    ("tests/a.sh", "#!/usr/bin/env bash\nset -e\n",
     "#!/usr/bin/env bash\n" + lines("#") + "\nset -e\n"),
    # No blank line in a man page, and XML keeps its declaration first.
    ("packaging/a.1.in", ".TH A 1\n", lines('.\\"') + ".TH A 1\n"),
    ("packaging/a.metainfo.xml.in", '<?xml version="1.0"?>\n<component/>\n',
     '<?xml version="1.0"?>\n' + lines("<!--", " -->") + "<component/>\n"),
    ("ui/a.manifest", '<?xml version="1.0" standalone="yes"?>\n<assembly/>',
     '<?xml version="1.0" standalone="yes"?>\n' + lines("<!--", " -->") + "<assembly/>"),
    ("ui/a.rc", '1 24 "a.manifest"\r\n',
     lines("//", newline="\r\n") + '\r\n1 24 "a.manifest"\r\n'),
    ("base/empty.h", "", lines("//")),
]

# Executable scripts without an ending, found by their "#!" line.
SCRIPTS = [
    ("run", "#!/usr/bin/env bash\necho\n", "#!/usr/bin/env bash\n" + lines("#") + "\necho\n"),
    ("packaging/postinst", "#!/bin/sh\nset -e\n", "#!/bin/sh\n" + lines("#") + "\nset -e\n"),
]

# What is no source file stays as it is, stamped tree or not.
DATA = {
    "README.md": b"# Title\n",
    "NEWS": b"a (1.0) unstable; urgency=medium\n",
    "CMakePresets.json": b"{}\n",
    "ui/resources/icon-16.png": b"\x89PNG\r\n\x1a\n\0\0",
    "fuzz/corpus/target/seed": b"#!not a script\n",
    "tools/packages.txt": b"cmake\n",
    "build/base/generated.cpp": b"int y;\n",
    "build-asan/base/generated.cpp": b"int y;\n",
}


def run(root, mode):
    return subprocess.run([sys.executable, TOOL, mode, root], capture_output=True, text=True)


class SpdxHeadersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        for path, text, _ in KINDS:
            self.write(path, text.encode())
        for path, text, _ in SCRIPTS:
            self.write(path, text.encode())
            os.chmod(os.path.join(self.root, path), 0o755)
        for path, data in DATA.items():
            self.write(path, data)
        os.chmod(os.path.join(self.root, "fuzz/corpus/target/seed"), 0o755)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, data):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as file:
            file.write(data)

    def read(self, path):
        with open(os.path.join(self.root, path), "rb") as file:
            return file.read()

    def test_check_names_every_source_file_without_its_lines(self):
        result = run(self.root, "--check")
        self.assertEqual(result.returncode, 1, result.stdout)
        named = {line.split(":")[0] for line in result.stdout.splitlines() if ": no " in line}
        self.assertEqual(named, {path for path, _, _ in KINDS + SCRIPTS})

    def test_apply_stamps_each_kind_in_its_syntax_and_nothing_else(self):
        result = run(self.root, "--apply")
        self.assertEqual(result.returncode, 0, result.stdout)
        for path, _, stamped in KINDS + SCRIPTS:
            with self.subTest(path=path):
                self.assertEqual(self.read(path).decode(), stamped)
        for path, data in DATA.items():
            with self.subTest(path=path):
                self.assertEqual(self.read(path), data)
        mode = os.stat(os.path.join(self.root, "run")).st_mode
        self.assertTrue(mode & stat.S_IXUSR, "the script lost its executable bit")
        self.assertEqual(run(self.root, "--check").returncode, 0)

    def test_apply_is_idempotent(self):
        run(self.root, "--apply")
        once = {path: self.read(path) for path, _, _ in KINDS + SCRIPTS}
        again = run(self.root, "--apply")
        self.assertEqual(again.returncode, 0, again.stdout)
        self.assertEqual(again.stdout, "")
        self.assertEqual({path: self.read(path) for path in once}, once)

    def test_half_a_header_or_the_words_outside_a_comment(self):
        # The licence line alone fails the check, and --apply leaves such a
        # file to a person; the words in a string are no header at all.
        self.write("base/half.cpp", f"// {LICENCE}\nint z;\n".encode())
        self.write("base/quoted.py", f'"""{LICENCE}\n{COPYRIGHT}"""\n'.encode())
        run(self.root, "--apply")
        result = run(self.root, "--check")
        self.assertEqual(result.returncode, 1)
        self.assertIn("base/half.cpp: no copyright line naming the Tovrate authors",
                      result.stdout)
        self.assertEqual(self.read("base/half.cpp"), f"// {LICENCE}\nint z;\n".encode())
        self.assertTrue(self.read("base/quoted.py").startswith(f"# {LICENCE}\n".encode()))

    def test_a_git_tree_is_read_through_its_index(self):
        git = ["git", "-C", self.root, "-c", "user.name=t", "-c", "user.email=t@t"]
        subprocess.run(git + ["init", "-q"], check=True)
        subprocess.run(git + ["add", "base/a.cpp"], check=True)
        result = run(self.root, "--check")
        self.assertEqual(result.stdout.splitlines()[0].split(":")[0], "base/a.cpp")
        self.assertEqual(len(result.stdout.splitlines()), 2, result.stdout)
        run(self.root, "--apply")
        self.assertEqual(self.read("base/a.h"), b"#pragma once\n")

    def test_usage(self):
        result = subprocess.run([sys.executable, TOOL, "--stamp"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
