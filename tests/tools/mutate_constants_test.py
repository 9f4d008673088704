#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""The constants that tools/mutate_constants.py finds, and how it changes
them, on sources made for each case."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                os.pardir, "tools"))
import mutate_constants  # noqa: E402

# A source and the literals the sweep must find in it, in order.
CASES = [
    # A table: every number, none of the names, strings or comments.
    ('constexpr std::array kMedia = {\n'
     '    Medium{"cd80", CdSectors(80), kIso9660},  // 80 minutes\n'
     '    Medium{"dvd-r", 2298496, 1536},\n'
     '};\nint kX264 = 7;\n',
     ["80", "2298496", "1536"]),
    # Braces inside a declaration do not end it; a function's body does.
    ("constexpr std::int64_t kGibibyte = std::int64_t{1} << 30;\n"
     "constexpr std::int64_t Sectors(std::int64_t m) {\n  return m * 60 * 75;\n}\n"
     "std::int64_t Other() { return 12; }\n",
     ["1", "30", "60", "75"]),
    # Declarations inside functions, hexadecimal, separators and suffixes.
    ("void F() {\n  constexpr std::int64_t kMillion = 1'000'000;\n  int x = 5;\n}\n"
     "inline constexpr std::uint64_t kMost = 0xFFFFFFFFu;\n"
     "/* constexpr int kNot = 3; */\n",
     ["1'000'000", "0xFFFFFFFFu"]),
]

MUTATIONS = [
    ("1'000'000", +1, "1000001"),
    ("0xFFFFFFFF", +1, "0x100000000"),
    ("0", -1, "(-1)"),
    ("7LL", -1, "6LL"),
    ("0u", -1, None),
    ("1.5", +1, "2.5"),
    ("0.5", -1, "(-0.5)"),
]


class MutateConstantsTest(unittest.TestCase):
    def test_the_constants_of_constexpr_declarations(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "table.cpp")
            for source, expected in CASES:
                with open(path, "w", encoding="utf-8") as file:
                    file.write(source)
                with self.subTest(source.splitlines()[0]):
                    self.assertEqual([c.text for c in mutate_constants.constants_in(path)],
                                     expected)

    def test_each_is_changed_by_one(self):
        for text, step, expected in MUTATIONS:
            with self.subTest(f"{text} {step:+}"):
                constant = mutate_constants.Constant("table.cpp", 0, text, text)
                self.assertEqual(constant.mutated(step), expected)

    def test_the_file_is_put_back(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "table.cpp")
            source = "constexpr int kSectors = 183;\n"
            with open(path, "w", encoding="utf-8") as file:
                file.write(source)
            (constant,) = mutate_constants.constants_in(path)
            with self.assertRaises(RuntimeError):
                with mutate_constants.Patched(constant, "184"):
                    with open(path, encoding="utf-8") as file:
                        self.assertEqual(file.read(), "constexpr int kSectors = 184;\n")
                    raise RuntimeError("stopped")
            with open(path, encoding="utf-8") as file:
                self.assertEqual(file.read(), source)

    def test_the_plan_has_its_tables(self):
        places = {c.where().split(":")[0] for c in mutate_constants.all_constants()}
        for path in ("plan/container.cpp", "plan/media.cpp", "plan/encoder_margin.cpp",
                     "plan/audio_codec.cpp", "plan/overhead_model.cpp"):
            self.assertIn(path, places)


if __name__ == "__main__":
    unittest.main()
