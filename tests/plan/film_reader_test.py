#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""What tovrate-calc --source reads of a film, for the plan.

    film_reader_test.py TOVRATE_CALC

Clips made with Debian's ffmpeg and mkvmerge, each a case the plan depends
on, are planned with --source: the length, the frame rate (the nominal one
where the average is within 0.1 % of it, the average where it is far), and
every audio track's payload and packets, against what the clip was made
of and what ffprobe lists. A track's packets show in the plan's overhead:
the overhead less that of a clip without audio, at the same length and
frame rate, is the plan's bytes an audio packet times the packets.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from fractions import Fraction

CALC = None
THREADS = ["-threads", "2"]
X264 = ["-c:v", "libx264", "-preset", "ultrafast", *THREADS]


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def ffmpeg(*arguments):
    run(["ffmpeg", "-nostdin", "-y", "-v", "error", *arguments])


def video(rate, picture=""):
    return ["-f", "lavfi", "-i", f"testsrc=s=64x48:r={rate}{picture}"]


def tone(number):
    return ["-f", "lavfi", "-i", f"sine=f={440 * number}:r=48000"]


def tracks(*codecs):
    """The audio options for tones 1..n, one a codec."""
    options = ["-map", "0:v"]
    for number, codec in enumerate(codecs):
        options += ["-map", f"{number + 1}:a", f"-c:a:{number}", codec, f"-b:a:{number}", "96k"]
    return options


def audio_packets(path):
    """[(payload bytes, packets)] of each audio stream, as ffprobe lists them."""
    streams = json.loads(run(["ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                              "stream=index", "-of", "json", path]))["streams"]
    out = json.loads(run(["ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                          "packet=stream_index,size", "-of", "json", path]))["packets"]
    return [(sum(int(p["size"]) for p in out if p["stream_index"] == s["index"]),
             sum(1 for p in out if p["stream_index"] == s["index"])) for s in streams]


# Each clip: how it is made (into the path given), its length in seconds
# and the frame rate --source must give.
def nominal_within(path):
    # 121 frames at 24000/1001 in an MP4 of millisecond timestamps: 5047 ms,
    # an average of 121000/5047, 0.006 % below the nominal rate.
    ffmpeg(*video("24000/1001"), *tone(1), *tracks("aac"), "-frames:v", "121", *X264,
           "-video_track_timescale", "1000", path)


def average_far(path):
    # Two frames of every four kept at their times: 100 frames in 7.92 s
    # (the last, at 7.88 s, lasts 1/25 s); the nominal rate stays 25.
    ffmpeg(*video(25, ",select='lt(mod(n\\,4)\\,2)'"), "-t", "8", "-fps_mode", "passthrough",
           *X264, path)


def avi_copied(path):
    # An MKV at 25 fps copied into AVI: ffmpeg's AVI has a time base of
    # 1/50 then, and an empty chunk between every two frames.
    source = path + ".mkv"
    ffmpeg(*video(25), *tone(1), *tracks("libmp3lame"), "-t", "5", *X264, source)
    ffmpeg("-i", source, "-c", "copy", "-bsf:v", "h264_mp4toannexb", path)


def matroska_counted(path):
    # ffmpeg's Matroska tells no audio sizes: its packets are counted.
    ffmpeg(*video("30000/1001"), *tone(1), *tone(2), *tracks("libmp3lame", "aac"), "-t", "10.5",
           *X264, path)


def mkvmerge_statistics(path):
    # mkvmerge's statistics tags give the bytes and the packets.
    source = path + ".ffmpeg.mkv"
    ffmpeg(*video(24), *tone(1), *tracks("ac3"), "-t", "6.25", *X264, source)
    run(["mkvmerge", "-q", "-o", path, source])


def audio_without_packets(path):
    # An MP3 track whose stream is in the header, with no packet.
    ffmpeg(*video(25), *tone(1), *tracks("libmp3lame"), "-t", "4", "-frames:a", "0", *X264, path)


CLIPS = (
    ("nominal-within.mp4", nominal_within, 5.047, "24000/1001"),
    ("average-far.mp4", average_far, 7.92, "1250/99"),
    ("copied.avi", avi_copied, 5, "25/1"),
    ("counted.mkv", matroska_counted, 10.5, "30000/1001"),
    ("statistics.mkv", mkvmerge_statistics, 6.25, "24/1"),
    ("no-audio-packets.mkv", audio_without_packets, 4, "25/1"),
)


class FilmReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.silent = cls.path("silent.mkv")
        ffmpeg(*video(25), "-t", "1", *X264, cls.silent)
        # The plan's bytes an audio packet: two tracks less one, over the
        # 1125 AAC packets of 24 s at 48 kHz.
        one, two = (cls.plan("--length", "24", "--fps", "25", *["-b", "128"] * tracks)
                    ["plan"]["overhead_bytes"] for tracks in (1, 2))
        cls.audio_packet_bytes = Fraction(two - one, 1125)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.scratch.name, name)

    @staticmethod
    def plan(*arguments):
        result = subprocess.run([CALC, "--container", "mkv", "-s", "100", "--json", *arguments],
                                capture_output=True, text=True)
        assert result.returncode == 0, (arguments, result.stdout, result.stderr)
        return json.loads(result.stdout)

    def test_source_gives_what_the_plan_needs(self):
        fixed = ["--length", "100", "--fps", "25"]
        silent = self.plan("--source", self.silent, *fixed)["plan"]["overhead_bytes"]
        for name, make, seconds, fps in CLIPS:
            path = self.path(name)
            make(path)
            result = self.plan("--source", path)
            audio = audio_packets(path)
            overhead = self.plan("--source", path, *fixed)["plan"]["overhead_bytes"]
            with self.subTest(name, fact="length"):
                # Audio frames and priming make a container's length a
                # little longer than the clip's.
                self.assertGreaterEqual(result["length_s"], seconds)
                self.assertLess(result["length_s"], seconds + 0.1)
            with self.subTest(name, fact="frame rate"):
                self.assertEqual(result["fps"], fps)
            with self.subTest(name, fact="audio payload"):
                self.assertEqual(result["plan"]["audio_bytes"], [bytes for bytes, _ in audio])
            with self.subTest(name, fact="audio packets"):
                self.assertEqual(overhead - silent,
                                 self.audio_packet_bytes * sum(packets for _, packets in audio))


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
