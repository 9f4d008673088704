#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""The plan's container overhead is what the muxers add, measured and kept.

    container_overhead_test.py TOVRATE_CALC

For every container and muxer, noise clips of two lengths with no audio,
one and two tracks are encoded and measured as
tools/measure_container_overhead.py does (Debian's ffmpeg, x264 with
B-frames, MP3 in AVI and AAC elsewhere, mkvmerge; the overhead is a file's
size less its packets' payloads as ffprobe lists them). The plan's own
figures come from tovrate-calc --json: the overhead it plans for two
lengths with one and two tracks, differenced. The plan must keep the
measurement by its rule: a part per packet is the measured bytes rounded up
to the next whole byte and one more, so

    planned - 2 < measured <= planned - 1;

the fixed part (the largest overhead the slopes leave of any clip) is
rounded up to whole 4 KiB and 16 KiB more, so

    planned - 16384 - 4096 < measured <= planned - 16384.

A part one byte (or one 4 KiB step) away from what the measurement keeps
fails. The clips are the same bits on every run: seeded noise, x264 and
the audio encoders on two threads.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from fractions import Fraction

# The measurement itself is the tool's; no bytecode of it in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import measure_container_overhead as measure  # noqa: E402

CALC = None
# Short clips keep the test quick; the slopes at 8 and 20 s are those at
# the tool's 20 and 60 s to a tenth of a byte.
LENGTHS = (8, 20)
# The keeping rule's slack: a byte a packet after rounding up, 16 KiB on
# the fixed part after rounding up to whole 4 KiB.
PACKET_SLACK = 1
FIXED_STEP = 4096
FIXED_SLACK = 16384

# The muxers as tovrate-calc names them, and the codec of their audio.
PLAN_ARGUMENTS = {
    "avi": (["--container", "avi"], "mp3", 1152),
    "mkv-ffmpeg": (["--container", "mkv"], "aac", 1024),
    "mkv-mkvmerge": (["--container", "mkv", "--muxer", "mkvmerge"], "aac", 1024),
    "mp4": (["--container", "mp4"], "aac", 1024),
}
# Lengths whose frames and audio packets are whole numbers at 25 fps and
# 48 kHz, for both 1152 (MP3) and 1024 (AAC) samples a packet.
PLAN_LENGTHS = (24, 48)
PLAN_FPS = 25


def planned_overhead(arguments, codec, length, tracks):
    out = subprocess.run([CALC, "--size", "1000", *arguments, "--fps", str(PLAN_FPS),
                          "--length", str(length), "--audio-codec", codec,
                          *["--audio-bitrate", "128"] * tracks, "--json"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["plan"]["overhead_bytes"]


def planned_parts(name):
    """(fixed, per video packet, per audio packet) as tovrate-calc plans."""
    arguments, codec, samples = PLAN_ARGUMENTS[name]
    short, long_ = PLAN_LENGTHS
    one = {length: planned_overhead(arguments, codec, length, 1) for length in PLAN_LENGTHS}
    two = planned_overhead(arguments, codec, short, 2)
    video = {length: length * PLAN_FPS for length in PLAN_LENGTHS}
    audio = {length: Fraction(length * measure.AUDIO_RATE, samples) for length in PLAN_LENGTHS}
    per_audio = (two - one[short]) / audio[short]
    per_video = (one[long_] - one[short] - per_audio * (audio[long_] - audio[short])) / (
        video[long_] - video[short])
    fixed = one[short] - per_video * video[short] - per_audio * audio[short]
    return fixed, per_video, per_audio


class ContainerOverheadTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.measured = {}
        for name, muxer, extension, codec in measure.MUXERS:
            rows = measure.films(cls.scratch.name, name, muxer, extension, codec, LENGTHS)
            cls.measured[name] = measure.fit(rows)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_the_plan_keeps_the_measured_overhead(self):
        for name, (fixed, per_video, per_audio) in self.measured.items():
            planned = planned_parts(name)
            print(f"{name}: measured {float(fixed):.0f} + {float(per_video):.3f} a video packet"
                  f" + {float(per_audio):.3f} an audio packet; planned"
                  f" {' + '.join(str(part) for part in planned)}", file=sys.stderr)
            for part, measured, kept, low, high in (
                    ("a video packet", per_video, planned[1], PACKET_SLACK + 1, PACKET_SLACK),
                    ("an audio packet", per_audio, planned[2], PACKET_SLACK + 1, PACKET_SLACK),
                    ("fixed", fixed, planned[0], FIXED_SLACK + FIXED_STEP, FIXED_SLACK)):
                with self.subTest(name, part=part):
                    self.assertTrue(kept - low < measured <= kept - high,
                                    f"{name} measures {float(measured):.3f} bytes {part}, the"
                                    f" plan keeps {kept}: wants {kept - low} < measured <="
                                    f" {kept - high}")


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
