#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""The plan's container overhead is what the muxers add, measured and kept.

    container_overhead_test.py TOVRATE_CALC

A table of small films is made and measured as
tools/measure_container_overhead.py does (Debian's ffmpeg and mkvmerge,
x264 with B-frames; the overhead is a film's size less its video and audio
packets' payloads as ffprobe lists them, and less its SRT's bytes): for
every muxer the base films (no audio, one and two tracks, at 8 and 20 s)
and the cells of the grid that give its largest parts (Matroska at
5 Mbit/s, mkvmerge without lacing, a subtitle track), and films where what
the formats fix grows: MP4 at 29.97 and 50 fps, at two bitrates and without
B-frames (the chunk tables follow the packet rates, not the bitrates), AVI
by stream copy (an empty chunk after each frame) and an AVI of 1.04 GiB
(its OpenDML index). tovrate-calc plans each film (--source for its audio
tracks, its length and frame rate, --size its size in whole MiB,
--extra-file its SRT), and

- its overhead must be, to the byte, what the measurement kept by the
  tool's rule gives (each part a packet the largest measured rounded up to
  the next whole byte, from a tenth above a whole one, and one more; the
  fixed part rounded up to whole 4 KiB and 16 KiB more; a track's part to
  whole 256 bytes; a subtitle track's to whole 256 bytes and its share to
  whole percent and one more) with the parts the formats fix counted as
  plan/overhead_model.cpp counts them: a part one unit away fails;
- and it must hold what the film measures, with no more to spare than the
  margins of that rule (SLACK below);
- an SRT beside an AVI, which ffmpeg cannot mux into it, adds its bytes to
  the plan and no overhead.

The clips are the same bits on every run: seeded grain and noise, x264 and
the audio encoders on two threads.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

# The measurement itself is the tool's; no bytecode of it in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import measure_container_overhead as measure  # noqa: E402
from measure_container_overhead import Clip  # noqa: E402

CALC = None
# Short clips keep the test quick; the slopes at 8 and 20 s are those at
# the tool's 20 and 60 s to a tenth of a byte. A subtitle's cost differs
# more between 5, 10 and 40 of them: those films have the tool's lengths.
LENGTHS = (8, 20)
SUBTITLE_LENGTHS = measure.LENGTHS
MIB = 1 << 20

# The muxers as tovrate-calc names them.
PLAN_ARGUMENTS = {
    "avi": ["--container", "avi"],
    "mkv-ffmpeg": ["--container", "mkv"],
    "mkv-mkvmerge": ["--container", "mkv", "--muxer", "mkvmerge"],
    "mp4": ["--container", "mp4"],
}

# The cells that give each muxer its largest parts, and those where what
# the formats fix grows.
CELLS = {
    "avi": [Clip("avi", 0, ("mp3",), way="copy")],
    "mkv-ffmpeg": [Clip("mkv-ffmpeg", 0, bitrate="5000k"),
                   Clip("mkv-ffmpeg", 0, ("aac",), way="subtitles", size="64x48")],
    "mkv-mkvmerge": [Clip("mkv-mkvmerge", 0, bitrate="5000k"),
                     Clip("mkv-mkvmerge", 0, ("aac",), way="nolacing"),
                     Clip("mkv-mkvmerge", 0, ("aac",), way="subtitles", size="64x48")],
    "mp4": [Clip("mp4", 0, ("aac",), fps="30000/1001"),
            Clip("mp4", 0, ("aac",), fps="30000/1001", bitrate="5000k"),
            Clip("mp4", 0, ("aac",), fps="50"),
            Clip("mp4", 0, ("aac",), b_frames=False),
            Clip("mp4", 0, ("aac",), way="subtitles", size="64x48")],
}
BIG = Clip("avi", 4, ("mp3",), loops=30)  # 1.04 GiB

# What the plan may keep beyond a film's overhead: the fixed part's margin
# and its rounding, a track's rounding, up to two bytes a packet (a byte
# and the rounding up), a subtitle track's rounding and its share's margin
# and rounding on the SRT; an AVI keeps the empty chunks of a stream copy
# (24 bytes a frame, 32 past 1 GiB), an MP4 without B-frames the
# composition offsets (8 bytes a frame), mkvmerge 6 bytes an audio packet
# that its lacing saves, Matroska the longer block header of frames above
# 16 KiB (a byte a frame); MP4's chunk tables keep a few chunks and entries
# for the films' ends (256 bytes a track).
FIXED_SLACK = measure.FIXED_MARGIN + measure.FIXED_STEP
TRACK_SLACK = measure.TRACK_STEP
PACKET_SLACK = 2
SHARE_SLACK = 2  # percent


def frames(clip):
    """The frames the plan counts: the length's, the last part counted."""
    length = clip.length * (clip.loops + 1)
    return -(-length * measure.frame_rate(clip.fps).numerator
             // measure.frame_rate(clip.fps).denominator)


def plan(clip, measured, extra_file=None):
    """tovrate-calc's plan of the film, as JSON."""
    arguments = [CALC, *PLAN_ARGUMENTS[clip.muxer], "--size", str(-(-measured.size // MIB)),
                 "--source", measured.path, "--length", str(clip.length * (clip.loops + 1)),
                 "--fps", clip.fps, "--json"]
    if extra_file or measured.subtitle_path:
        arguments += ["--extra-file", extra_file or measured.subtitle_path]
    return json.loads(subprocess.run(arguments, check=True, capture_output=True,
                                     text=True).stdout)["plan"]


def slack(clip, measured):
    """What the plan may keep above the film's overhead."""
    video = frames(clip)
    allowed = (FIXED_SLACK + TRACK_SLACK * len(measured.audio)
               + PACKET_SLACK * (video + sum(measured.audio))
               + (TRACK_SLACK + -(-measured.subtitle_file * SHARE_SLACK // 100)
                  if measured.subtitle_file else 0))
    if clip.muxer == "avi" and clip.way != "copy":
        allowed += (32 if measured.size > measure.GIB else 24) * video
    if clip.muxer.startswith("mkv"):
        allowed += video
    if clip.muxer == "mkv-mkvmerge" and clip.way != "nolacing":
        allowed += 6 * sum(measured.audio)
    if clip.muxer == "mp4":
        allowed += 256 * (1 + len(measured.audio)) + (0 if clip.b_frames else 8 * video)
    return allowed


class ContainerOverheadTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        clips = [clip for muxer in measure.MUXERS for clip in measure.base_clips(muxer, LENGTHS)]
        clips += [clip for cells in CELLS.values() for cell in cells
                  for clip in measure.cell_clips(
                      cell, SUBTITLE_LENGTHS if cell.way == "subtitles" else LENGTHS)]
        cls.rows = measure.measure_all(cls.scratch.name, [*clips, BIG], jobs=4)
        cls.kept = {}
        for muxer in measure.MUXERS:
            parts, _ = measure.fit_muxer(cls.rows, muxer, CELLS[muxer], LENGTHS,
                                         SUBTITLE_LENGTHS)
            cls.kept[muxer] = measure.kept(*parts)
            fixed, track, per_video, per_audio, subtitles = parts
            extra_file, share = subtitles or (0, 0)
            print(f"{muxer}: measured {float(fixed):.0f} + {float(track):.0f} a track +"
                  f" {float(per_video):.3f} a video packet + {float(per_audio):.3f} an audio"
                  f" packet, a subtitle track {float(extra_file):.0f} + {float(share):.3f} of"
                  f" its SRT; kept {cls.kept[muxer]}", file=sys.stderr)
        cls.plans = {clip: plan(clip, measured) for clip, measured in cls.rows.items()}

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_the_plan_is_the_measurement_kept(self):
        for clip, measured in self.rows.items():
            expected = measure.planned(clip.muxer, self.kept[clip.muxer], frames(clip),
                                       measured.audio, -(-measured.size // MIB) * MIB,
                                       measured.subtitle_file)
            with self.subTest(clip.name()):
                self.assertEqual(self.plans[clip]["overhead_bytes"], expected)

    def test_the_plan_holds_every_film(self):
        for clip, measured in self.rows.items():
            planned = self.plans[clip]["overhead_bytes"]
            allowed = slack(clip, measured)
            print(f"{clip.name()}: measured {measured.overhead}, planned {planned}"
                  f" (+{planned - measured.overhead} of {allowed})", file=sys.stderr)
            with self.subTest(clip.name()):
                self.assertGreaterEqual(planned, measured.overhead)
                self.assertLessEqual(planned, measured.overhead + allowed)

    def test_mp4_chunk_tables_follow_the_packet_rates(self):
        # The same film at 600 kbit/s and 5 Mbit/s: chunk tables alike.
        for length in LENGTHS:
            low, high = (self.rows[measure.at(Clip("mp4", 0, ("aac",), fps="30000/1001",
                                                   bitrate=bitrate), length)]
                         for bitrate in ("600k", "5000k"))
            with self.subTest(length=length):
                self.assertEqual(low.structure, high.structure)

    def test_an_srt_beside_an_avi_is_its_bytes_alone(self):
        # ffmpeg's AVI muxer writes no subtitle stream, so an SRT goes beside
        # the film as a file of its own: the plan keeps its bytes, no more.
        clip = measure.at(measure.base_clips("avi", LENGTHS)[0], LENGTHS[-1])
        measured = self.rows[clip]
        srt = os.path.join(self.scratch.name, "beside.srt")
        srt_bytes = measure.subtitles(srt, clip.length)
        muxed = subprocess.run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-i", measured.path,
                                "-i", srt, "-map", "0", "-map", "1", "-c", "copy", "-c:s", "srt",
                                os.path.join(self.scratch.name, "with_srt.avi")],
                               capture_output=True, text=True)
        self.assertNotEqual(muxed.returncode, 0, "ffmpeg wrote an SRT into an AVI")
        beside = plan(clip, measured, extra_file=srt)
        self.assertEqual(beside["extra_bytes"], srt_bytes)
        self.assertEqual(beside["overhead_bytes"], self.plans[clip]["overhead_bytes"])


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
