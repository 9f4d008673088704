#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""A first two-pass encode at the plan's bitrate fits its target.

    margin_e2e_test.py TOVRATE_CALC

A 60 s film of the mixed kind (testsrc2 blended with a zooming mandelbrot,
grain and a slight blur, as tools/measure_encoder_margin.py makes it) at
320x176, 25 fps, with one audio track at 128 kbit/s that ffmpeg encodes in
the same run (MP3 in AVI, AAC elsewhere), is planned for a target of 5.3 MB
(--size 5300KB, some 0.4 bits a pixel) with x264 medium's margin, encoded once in
two passes at -preset medium at the plan's bitrate and muxed as AVI, MKV
and MP4. Planned without the video's margin, MKV and MP4 came out at
100.19 % and 100.20 % of the target (AVI at 99.58 %); with it, each file
must fit, and fill at least 95 %.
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
LENGTH = 60
SIZE = "5300KB"
TARGET = 5300000
FILM = measure.source("mixed", "320x176")
THREADS = ["-threads", "2"]
AUDIO = "anoisesrc=r=48000:c=pink:a=0.25:seed=3"

# name, ffmpeg's format, --container, audio encoder, --audio-codec
VARIANTS = (
    ("avi", "avi", "avi", "libmp3lame", "mp3"),
    ("mkv", "matroska", "mkv", "aac", "aac"),
    ("mp4", "mp4", "mp4", "aac", "aac"),
)


def ffmpeg(*arguments):
    subprocess.run(["ffmpeg", "-nostdin", "-y", "-v", "error", *arguments], check=True,
                   capture_output=True)


def plan(container, codec):
    out = subprocess.run([CALC, "--size", SIZE, "--container", container, "--fps", "25",
                          "--length", str(LENGTH), "--audio-bitrate", "128", "--audio-codec",
                          codec, "--video-codec", "x264", "--preset", "medium", "--json"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["plan"]


class MarginTest(unittest.TestCase):
    def test_a_first_encode_fits_every_container(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "x264")
            video = ["-f", "lavfi", "-i", FILM]
            encode = ["-t", str(LENGTH), "-c:v", "libx264", "-preset", "medium", *THREADS,
                      "-passlogfile", log]
            # The first pass at one bitrate serves every second pass.
            first = plan("mkv", "aac")["encoder_bitrate_kbps"]
            ffmpeg(*video, *encode, "-b:v", f"{first}k", "-pass", "1", "-an", "-f", "null", "-")
            for name, muxer, container, encoder, codec in VARIANTS:
                planned = plan(container, codec)
                path = os.path.join(folder, f"film.{name}")
                ffmpeg(*video, "-f", "lavfi", "-i", AUDIO, "-map", "0:v", "-map", "1:a",
                       *encode, "-b:v", f"{planned['encoder_bitrate_kbps']}k", "-pass", "2",
                       "-c:a", encoder, "-b:a", "128k", "-ac", "2", "-f", muxer, path)
                size = os.path.getsize(path)
                print(f"{name}: {size} of {TARGET} bytes, {100 * size / TARGET:.2f} %, "
                      f"margin {planned['margin_bytes']} bytes, "
                      f"{planned['encoder_bitrate_kbps']} kbit/s", file=sys.stderr)
                with self.subTest(name, size=size, plan=planned):
                    self.assertLessEqual(size, TARGET)
                    self.assertGreaterEqual(size, 0.95 * TARGET)


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
