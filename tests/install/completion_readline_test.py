#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""tovrate-calc's bash completion through readline itself.

    completion_readline_test.py COMPLETION_FILE TOVRATE_CALC_FOLDER

An interactive bash on a terminal of its own gets a command line and a
Tab; the completed line then goes to printf instead of tovrate-calc, so
that the words bash would pass are seen as bash parses them: the inserted
value quoted as the shell needs it, a folder's "/" added, a single offer
completed with its blank. Exits 77 (skipped) without bash-completion.
"""

import os
import sys
import tempfile
import unittest

import pexpect

LOADER = "/usr/share/bash-completion/bash_completion"
PROMPT = "tovrate-test> "

# A line, and the words bash passes once a Tab at its end has completed it.
CASES = [
    ("tovrate-calc --le", ["tovrate-calc", "--length"]),
    ("tovrate-calc --audio-size ", ["tovrate-calc", "--audio-size", "Нет файла"]),
    ("tovrate-calc -a ", ["tovrate-calc", "-a", "Нет файла"]),
    ("tovrate-calc --audio-fi", ["tovrate-calc", "--audio-file"]),
    ("tovrate-calc --audio-file=fi", ["tovrate-calc", "--audio-file=film.vob"]),
    ("tovrate-calc -f tw", ["tovrate-calc", "-f", "two words/"]),
    ("tovrate-calc --json --js", ["tovrate-calc", "--json", "--js"]),
]


class ReadlineCompletionTest(unittest.TestCase):
    completion = None
    calc_folder = None

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        os.mkdir(os.path.join(self.folder.name, "two words"))
        open(os.path.join(self.folder.name, "film.vob"), "w").close()
        env = dict(os.environ, LC_ALL="C.UTF-8", PS1=PROMPT, INPUTRC="/dev/null", TERM="dumb",
                   PATH=self.calc_folder + os.pathsep + os.environ.get("PATH", ""))
        env.pop("PROMPT_COMMAND", None)
        self.bash = pexpect.spawn("bash", ["--norc", "--noprofile", "-i"], env=env,
                                  cwd=self.folder.name, encoding="utf-8", timeout=30)
        self.bash.expect_exact(PROMPT)
        self.bash.sendline(f"source {LOADER} && source '{self.completion}'")
        self.bash.expect_exact(PROMPT)

    def tearDown(self):
        self.bash.close(force=True)
        self.folder.cleanup()

    def test_a_tab_completes_the_line_as_the_shell_reads_it(self):
        for line, words in CASES:
            with self.subTest(line=line):
                # Tab, then to the line's start for printf, and run it.
                self.bash.send(line + "\t\x01printf '<%s>' \r")
                self.bash.expect(r"\n(<[^\r\n]*>)" + PROMPT)
                self.assertEqual(self.bash.match.group(1), "".join(f"<{w}>" for w in words))


if __name__ == "__main__":
    if not os.path.isfile(LOADER):
        print("bash-completion is not installed (Debian package bash-completion)")
        sys.exit(77)
    ReadlineCompletionTest.completion, ReadlineCompletionTest.calc_folder = map(
        os.path.abspath, sys.argv[1:3])
    unittest.main(argv=sys.argv[:1])
