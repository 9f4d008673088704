#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""tools/check_layers.py on small trees made for each case."""

import contextlib
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                       "tools", "check_layers.py")

FOLDERS = ["base", "calc", "settings", "controls", "indicator", "ui", "reader", "plan", "media",
           "encode", "cli", "tests", "tools"]


def include(folder):
    return f'#include "{folder}/b.h"\n'


# Every product folder includes all it may, in the spellings the checker has
# to follow; comments and literals mention what it may not. The folders that
# are not checked include what no product folder may.
CLEAN = {
    "base/a.cpp": (
        include("base") + '#include "b.h"\n#include <cstdint>\n'
        '// #include "ui/b.h"\n/* #include "ui/b.h"\n#include "calc/b.h" */\n'
        'const char* text = "//";\nconst char quote = \'"\';\n'
    ),
    "calc/a.cpp": include("calc") + include("base") + "#include <base/b.h>\n",
    "calc/deep/a.cpp": '#include "../b.h"\n#include "../../base/b.h"\n',
    "settings/a.cpp": include("settings") + include("base"),
    "controls/a.cpp": include("controls") + include("base") + "#include <QWidget>\n",
    "indicator/a.cpp": include("indicator") + include("base") + "#include <QObject>\n",
    "indicator/windows-check/a.cpp": include("indicator") + "#include <windows.h>\n",
    "ui/a.cpp": "".join(include(folder) for folder in FOLDERS[:7]) + "#include <QString>\n",
    "reader/a.cpp": include("reader") + include("base") + "#include <dlfcn.h>\n",
    "plan/a.cpp": include("plan") + include("reader") + include("base") + "#include <string>\n",
    "media/a.cpp": include("media") + include("reader") + include("plan") + include("base")
    + "#include <libavformat/avformat.h>\n",
    "encode/a.cpp": include("encode") + include("reader") + include("plan") + include("base")
    + "#include <spawn.h>\n",
    "cli/a.cpp": include("cli") + include("calc") + include("plan") + include("reader")
    + include("encode") + include("base") + "#include <string>\n",
    "tests/a.cpp": include("ui") + include("tests") + "#include <QString>\n",
    "tools/a.cpp": include("ui") + include("tools") + "#include <QString>\n",
}

# A file added to the clean tree, with a forbidden include on line 4.
FORBIDDEN = [
    ("base/x.h", '"calc/b.h"'),
    ("base/x.h", '"missing.h"'),
    ("calc/x.cpp", '"settings/b.h"'),
    ("calc/x.cpp", "<ui/b.h>"),
    ("calc/deep/x.cpp", '"../../ui/b.h"'),
    ("settings/x.cpp", '"calc/b.h"'),
    ("settings/x.cpp", '"controls/b.h"'),
    ("controls/x.h", '"indicator/b.h"'),
    ("controls/x.h", '"ui/b.h"'),
    ("indicator/x.cpp", '"settings/b.h"'),
    ("indicator/windows-check/x.cpp", '"calc/b.h"'),
    ("ui/x.cpp", '"tests/b.h"'),
    ("ui/x.cpp", '"tools/b.h"'),
    ("ui/x.cpp", '"plan/b.h"'),
    ("ui/x.cpp", '"media/b.h"'),
    ("reader/x.cpp", '"plan/b.h"'),
    ("reader/x.cpp", '"media/b.h"'),
    ("reader/x.cpp", '"cli/b.h"'),
    ("reader/x.cpp", '"calc/b.h"'),
    ("reader/x.h", "<QString>"),
    ("plan/x.cpp", '"calc/b.h"'),
    ("plan/x.cpp", "<QString>"),
    ("media/x.cpp", '"cli/b.h"'),
    ("media/x.cpp", '"calc/b.h"'),
    ("media/x.cpp", "<QObject>"),
    ("encode/x.cpp", '"cli/b.h"'),
    ("encode/x.cpp", '"calc/b.h"'),
    ("encode/x.cpp", '"media/b.h"'),
    ("encode/x.cpp", "<QProcess>"),
    ("cli/x.cpp", '"media/b.h"'),
    ("cli/x.cpp", '"settings/b.h"'),
    ("cli/x.cpp", '"ui/b.h"'),
    ("cli/x.cpp", "<QString>"),
    ("cli/x.cpp", "<QtCore/QString>"),
]


@contextlib.contextmanager
def tree(extra=None):
    """A temporary tree: the clean one, with the files of extra added."""
    with tempfile.TemporaryDirectory() as root:
        files = {f"{folder}/b.h": "#pragma once\n" for folder in FOLDERS}
        files.update(CLEAN)
        files.update(extra or {})
        for path, text in files.items():
            path = os.path.join(root, path)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
        yield root


def check(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_allowed_arrows_pass(self):
        with tree() as root:
            result = check(root)
        self.assertEqual((result.returncode, result.stdout), (0, ""), result.stderr)

    def test_forbidden_include_fails_naming_the_file_and_the_line(self):
        for path, name in FORBIDDEN:
            with self.subTest(path=path, include=name):
                with tree({path: f'// A header.\n{include("base")}\n#include {name}\n'}) as root:
                    result = check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                lines = result.stdout.splitlines()
                self.assertEqual(len(lines), 1, result.stdout)
                self.assertTrue(lines[0].startswith(f"{path}:4: "), lines[0])
                self.assertIn(name, lines[0])

    def test_tree_without_product_folders_is_an_error(self):
        with tempfile.TemporaryDirectory() as empty:
            self.assertEqual(check(empty).returncode, 2)


if __name__ == "__main__":
    unittest.main()
