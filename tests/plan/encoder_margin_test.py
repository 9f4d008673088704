#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""The plan's x264 veryfast margin holds what x264 makes, and is not far above it.

    encoder_margin_test.py TOVRATE_CALC

A short run of tools/measure_encoder_margin.py: x264 at -preset veryfast
in two passes on 30 s films of two kinds (testsrc2 blended with mandelbrot,
grain and blur; testsrc2 alone) at 320x176, at a low and a middle number
of bits a pixel, one thread, so that the bits are the same on every run.
The margin tovrate-calc keeps for a 30 s film at --preset veryfast
(--json: margin_bytes of the video's bytes before it) must be at least the
worst overshoot measured, and at most SLACK above it: the table keeps the
worst of every kind and frame size the tool measured veryfast on at 30 s,
and these small films measure within SLACK of it.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import measure_encoder_margin as measure  # noqa: E402

CALC = None
LENGTH = 30
FRAME_SIZE = "320x176"
CASES = [("x264", "veryfast", kind, LENGTH, FRAME_SIZE, bpp)
         for kind in ("mixed", "testsrc2") for bpp in (0.04, 0.1)]
# In parts of the bytes asked: 3 percentage points.
SLACK = 0.03


def planned_overshoot(length):
    """The video margin tovrate-calc keeps, as a fraction of the video's bytes before it."""
    out = subprocess.run([CALC, "--size", "1000", "--container", "mkv", "--fps", "25",
                          "--length", str(length), "--audio-size", "0", "--video-codec", "x264",
                          "--preset", "veryfast", "--json"],
                         check=True, capture_output=True, text=True).stdout
    plan = json.loads(out)["plan"]
    return plan["margin_bytes"] / (plan["video_bytes"] + plan["margin_bytes"])


class EncoderMarginTest(unittest.TestCase):
    def test_the_margin_holds_the_measured_overshoot(self):
        with tempfile.TemporaryDirectory() as folder:
            rows = [measure.measure_video(case, 1, folder) for case in CASES]
        worst = max(float(row["ratio"]) - 1 for row in rows)
        kept = planned_overshoot(LENGTH)
        for row in rows:
            print(f"{row['kind']} at {row['bpp']} bits a pixel: {row['ratio']}", file=sys.stderr)
        print(f"worst {worst:+.4f}, kept {kept:.4f}", file=sys.stderr)
        self.assertGreaterEqual(kept, worst)
        self.assertLessEqual(kept, worst + SLACK)


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
