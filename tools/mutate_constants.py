#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Every constant of the plan must be pinned by a test: a mutation sweep.

    tools/mutate_constants.py [--preset default] [--jobs 6] [--quick]
                              [--only TEXT] [--list]

The constants are the numeric literals of every constexpr declaration in
plan/ (its tables of containers, media, codecs and margins, and the
formats' fixed sizes beside them), comments and string literals left out.
Each is changed by +1 and then by -1, one at a time, in the source tree
itself: the file is patched, the plan's programs are rebuilt incrementally
(the plan's tests and tovrate-calc with its film reader), the plan's tests
run, and the file is put back as it was, also when the sweep is stopped.
A mutation is killed when the build fails or a test fails; the ones that
survive are listed at the end, and the exit status is 1 when any did.

The plan's tests are the GoogleTest programs of tests/plan (run first, as
they are quick) and the ctest tests named plan_* (the real ffmpeg,
mkvmerge, xorriso and mkudffs), which run only when the first ones all
pass, one at a time and the quickest first (the last that failed before
them), up to the first that fails. --quick runs the first ones only; --only keeps the constants whose
file:line or line text contains TEXT; --list lists the constants and runs
nothing. The tree is built once before the sweep and once after it.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAN = os.path.join(ROOT, "plan")
UNIT_PROGRAMS = ("plan_tests", "plan_ffmpeg_names_tests")
OUTSIDE_TARGETS = ("tovrate-calc", "tovrate_film_reader")
OUTSIDE_PREFIX = "plan_"

# A C++ preprocessing number, an identifier, a comment, a string or a
# character literal: the scanner steps over whole tokens, so that the 264
# of kX264Medium and the 80 of "cd80" are no constants.
TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<identifier>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<number>\.?[0-9](?:[eEpP][+-]|'[0-9a-fA-F]|[0-9a-zA-Z_.])*)
  | (?P<other>[{}();]|\s+|.)
""", re.VERBOSE | re.DOTALL)


class Constant:
    def __init__(self, path, start, text, source):
        self.path = path
        self.start = start
        self.text = text
        line_start = source.rfind("\n", 0, start) + 1
        line_end = source.find("\n", start)
        self.line = source.count("\n", 0, start) + 1
        self.line_text = source[line_start:line_end].strip()

    def where(self):
        return f"{os.path.relpath(self.path, ROOT)}:{self.line}"

    def mutated(self, step):
        """The literal changed by `step`, or None where that is no literal."""
        match = re.fullmatch(r"(0[xX][0-9a-fA-F']+|[0-9']+)([uUlL]*)", self.text)
        if match:
            digits, suffix = match.groups()
            value = int(digits.replace("'", ""), 0) + step
            if value < 0 and "u" in suffix.lower():
                return None
            body = hex(value) if digits[:2].lower() == "0x" else str(value)
            return f"({body}{suffix})" if value < 0 else body + suffix
        try:
            value = float(self.text.rstrip("fFlL")) + step
        except ValueError:
            return None
        return f"({value!r})" if value < 0 else repr(value)


def constants_in(path):
    """The numeric literals of the constexpr declarations in one file."""
    with open(path, encoding="utf-8") as file:
        source = file.read()
    found = []
    inside = False
    depth = 0
    function = False  # the declaration is a function's: its body ends it
    previous = ""
    for token in TOKEN.finditer(source):
        kind = token.lastgroup
        text = token.group()
        if kind == "identifier" and text == "constexpr" and not inside:
            inside, depth, function = True, 0, False
        elif not inside or kind in ("comment", "string"):
            pass
        elif kind == "number":
            found.append(Constant(path, token.start(), text, source))
        elif text == "{":
            function = function or (depth == 0 and previous == ")")
            depth += 1
        elif text == "}":
            depth -= 1
            if depth == 0 and function:
                inside = False
        elif text == ";" and depth == 0:
            inside = False
        if kind != "comment" and text.strip():
            previous = text
    return found


def all_constants():
    constants = []
    for name in sorted(os.listdir(PLAN)):
        if name.endswith((".cpp", ".h")):
            constants += constants_in(os.path.join(PLAN, name))
    return constants


def run(command, timeout=None):
    return subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=timeout)


def build(preset, jobs, targets):
    return run(["cmake", "--build", "--preset", preset, "-j", str(jobs), "--target", *targets])


def plan_tests(preset):
    """The plan's tests: (its GoogleTest programs, the ctest names of the others)."""
    listing = json.loads(run(["ctest", "--preset", preset, "-N",
                              "--show-only=json-v1"]).stdout)
    programs, outside = set(), []
    for test in listing["tests"]:
        program = test.get("command", [""])[0]
        if os.path.basename(program) in UNIT_PROGRAMS:
            programs.add(program)
        elif test["name"].startswith(OUTSIDE_PREFIX):
            outside.append(test["name"])
    # The quick one first.
    order = {name: i for i, name in enumerate(UNIT_PROGRAMS)}
    return sorted(programs, key=lambda program: order[os.path.basename(program)]), outside


def failed_unit_tests(programs):
    """The GoogleTest tests of the first program that fails, or [] when all
    pass. The programs run whole, which is quicker than ctest's process a
    test."""
    for program in programs:
        try:
            result = run([program, "--gtest_brief=1"], timeout=300)
        except subprocess.TimeoutExpired:
            return [os.path.basename(program) + " (timed out)"]
        if result.returncode != 0:
            names = re.findall(r"^\[  FAILED  \] (\S+\.\S+)", result.stdout, re.MULTILINE)
            return sorted(set(names)) or [os.path.basename(program) + " (crashed)"]
    return []


def outside_test_seconds(preset, jobs, names):
    """Each of the tests with the real programs and the seconds it took, or
    None when any fails."""
    pattern = "^(" + "|".join(re.escape(name) for name in names) + ")$"
    result = run(["ctest", "--preset", preset, "-j", str(jobs), "-R", pattern,
                  "--no-tests=error"])
    if result.returncode != 0:
        return None
    return {name: float(seconds) for name, seconds in
            re.findall(r"Test +#\d+: (\S+) \.+ +Passed +([0-9.]+) sec", result.stdout)}


def failed_outside_test(preset, jobs, quickest_first):
    """The first of the tests with the real programs that fails, or None.
    They run one at a time, the quickest first, and the last to fail before
    them: most mutations fail one of the first."""
    for name in quickest_first:
        result = run(["ctest", "--preset", preset, "-j", str(jobs), "-R",
                      f"^{re.escape(name)}$", "--no-tests=error"])
        if result.returncode != 0:
            # The next constant is most likely the same test's (the same
            # table): it goes first from now on.
            quickest_first.remove(name)
            quickest_first.insert(0, name)
            return name
    return None


class Patched:
    """A file with one literal replaced, put back on leaving."""

    def __init__(self, constant, replacement):
        self.constant = constant
        self.replacement = replacement
        with open(constant.path, encoding="utf-8") as file:
            self.original = file.read()

    def __enter__(self):
        start = self.constant.start
        end = start + len(self.constant.text)
        assert self.original[start:end] == self.constant.text
        with open(self.constant.path, "w", encoding="utf-8") as file:
            file.write(self.original[:start] + self.replacement + self.original[end:])

    def __exit__(self, *_):
        with open(self.constant.path, "w", encoding="utf-8") as file:
            file.write(self.original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preset", default="default")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--quick", action="store_true", help="the unit tests only")
    parser.add_argument("--only", help="the constants whose place or line contains this")
    parser.add_argument("--list", action="store_true", help="list the constants only")
    args = parser.parse_args()

    constants = [c for c in all_constants()
                 if not args.only or args.only in c.where() or args.only in c.line_text]
    if args.list:
        for constant in constants:
            print(f"{constant.where()}: {constant.text}    {constant.line_text}")
        return 0

    # Stopping the sweep puts the patched file back (Patched.__exit__).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(130))
    every_target = (*UNIT_PROGRAMS, *OUTSIDE_TARGETS)
    if build(args.preset, args.jobs, every_target).returncode != 0:
        print("the tree does not build as it is", file=sys.stderr)
        return 2
    programs, outside = plan_tests(args.preset)
    seconds = {} if args.quick else outside_test_seconds(args.preset, args.jobs, outside)
    if len(programs) != len(UNIT_PROGRAMS) or failed_unit_tests(programs) or seconds is None:
        print("the plan's tests do not pass as the tree is", file=sys.stderr)
        return 2
    outside = sorted(seconds, key=seconds.get)
    print(f"{len(constants)} constants; tests: {', '.join(UNIT_PROGRAMS)}"
          f"{'' if args.quick else ', ' + ', '.join(outside)}", flush=True)

    survivors = []
    began = time.monotonic()
    try:
        for constant in constants:
            for step in (+1, -1):
                replacement = constant.mutated(step)
                if replacement is None:
                    continue
                mutation = f"{constant.where()}: {constant.text} -> {replacement}"
                with Patched(constant, replacement):
                    if build(args.preset, args.jobs, UNIT_PROGRAMS).returncode != 0:
                        verdict = "killed: does not build"
                    elif failed := failed_unit_tests(programs):
                        verdict = "killed by " + ", ".join(failed[:3])
                    elif outside and build(args.preset, args.jobs,
                                           OUTSIDE_TARGETS).returncode != 0:
                        verdict = "killed: does not build"
                    elif outside and (failed := failed_outside_test(args.preset, args.jobs,
                                                                    outside)):
                        verdict = "killed by " + failed
                    else:
                        verdict = "SURVIVED"
                        survivors.append(f"{mutation}    {constant.line_text}")
                print(f"{mutation}: {verdict}", flush=True)
    finally:
        build(args.preset, args.jobs, every_target)

    minutes = (time.monotonic() - began) / 60
    print(f"\n{len(survivors)} mutations survived ({minutes:.0f} min):")
    for survivor in survivors:
        print("  " + survivor)
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
