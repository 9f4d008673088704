#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""tovrate-calc's plan against Debian's ffmpeg, x264 and mkvmerge.

    encode_e2e_test.py TOVRATE_CALC

A noise clip (so that x264 spends the bits) is planned for a target,
encoded in two passes and muxed as AVI, MKV (ffmpeg and mkvmerge) and MP4;
every file must fit the target and fill at least 98.5 % of what the
encoders' margin leaves of it, and --check must say so, and say when a file is over. --source must read the
length, the frame rate and the audio of clips of known length.
"""

import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

CALC = None
# TOVRATE_E2E_LENGTH=180 gives the longer clip of README's table; the
# target grows with it.
LENGTH = int(os.environ.get("TOVRATE_E2E_LENGTH", "60"))
TARGET_MIB = 8 * LENGTH // 60
TARGET = TARGET_MIB * 1024 * 1024
VIDEO = "color=c=gray:s=192x144:r=25,noise=alls=60:allf=t+u:all_seed=7,format=yuv420p"
# x264 and the audio encoders on two cores at most.
THREADS = ["-threads", "2"]


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def ffmpeg(*arguments):
    run(["ffmpeg", "-nostdin", "-y", "-v", "error", *arguments])


def calc(*arguments):
    result = subprocess.run([CALC, *arguments], capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def packets(path, stream=None):
    """The payloads of a file's packets, summed (ffprobe)."""
    command = ["ffprobe", "-v", "error", "-show_entries", "packet=size", "-of", "json"]
    if stream:
        command += ["-select_streams", stream]
    out = run(command + [path]).stdout
    return sum(int(packet["size"]) for packet in json.loads(out)["packets"])


def audio(path, codec, bitrate, seconds):
    ffmpeg("-f", "lavfi", "-i", "anoisesrc=r=48000:a=0.3:c=pink:seed=3", "-t", str(seconds),
           "-ac", "2", "-c:a", codec, "-b:a", bitrate, *THREADS, path)


class EncodeTest(unittest.TestCase):
    """One clip, four containers."""

    # name, ffmpeg's format, extension, --container and --muxer, audio file
    VARIANTS = (
        ("avi", "avi", "avi", ["--container", "avi"], "audio.mp3"),
        ("mkv-ffmpeg", "matroska", "mkv", ["--container", "mkv"], "audio.m4a"),
        ("mkv-mkvmerge", "mkvmerge", "mkv", ["--container", "mkv", "--muxer", "mkvmerge"],
         "audio.m4a"),
        ("mp4", "mp4", "mp4", ["--container", "mp4"], "audio.m4a"),
    )

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = cls.scratch.name
        cls.files = {}
        audio(cls.path("audio.mp3"), "libmp3lame", "128k", LENGTH)
        audio(cls.path("audio.m4a"), "aac", "96k", LENGTH)
        log = cls.path("x264")
        video = ["-f", "lavfi", "-i", VIDEO]
        encode = ["-t", str(LENGTH), "-c:v", "libx264", "-preset", "veryfast", *THREADS,
                  "-passlogfile", log]
        ffmpeg(*video, *encode, "-b:v", "900k", "-pass", "1", "-an", "-f", "null", "-")
        cls.plans = {}
        for name, muxer, extension, container, audio_file in cls.VARIANTS:
            status, out, err = calc("--size", str(TARGET_MIB), *container, "--fps", "25",
                                    "--length", str(LENGTH), "--audio-file",
                                    cls.path(audio_file), "--preset", "veryfast", "--json")
            assert status == 0, (name, out, err)
            plan = json.loads(out)["plan"]
            cls.plans[name] = plan
            target = cls.path(f"{name}.{extension}")
            second = [*video, "-i", cls.path(audio_file), "-map", "0:v", "-map", "1:a", *encode,
                      "-c:a", "copy", "-b:v", f"{plan['encoder_bitrate_kbps']}k", "-pass", "2"]
            if muxer == "mkvmerge":
                ffmpeg(*second, "-f", "matroska", cls.path("for-mkvmerge.mkv"))
                run(["mkvmerge", "-q", "-o", target, cls.path("for-mkvmerge.mkv")])
            else:
                ffmpeg(*second, "-f", muxer, target)
            cls.files[name] = target

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.folder, name)

    def test_every_file_fits_and_fills_the_target(self):
        sizes = {}
        for name, path in self.files.items():
            sizes[name] = os.path.getsize(path)
        for name, size in sizes.items():
            print(f"{name}: {size} of {TARGET} bytes, {100 * size / TARGET:.2f} %",
                  file=sys.stderr)
            plan = self.plans[name]
            with self.subTest(name, size=size, plan=plan):
                self.assertLessEqual(size, TARGET)
                self.assertGreaterEqual(size, 0.985 * (TARGET - plan["margin_bytes"]))

    def test_the_plan_counts_the_audio_file_and_the_container(self):
        mp3 = os.path.getsize(self.path("audio.mp3"))
        m4a = os.path.getsize(self.path("audio.m4a"))
        self.assertEqual(self.plans["avi"]["audio_bytes"], [mp3])
        self.assertEqual(self.plans["mp4"]["audio_bytes"], [m4a])
        # The overhead planned covers what each muxer wrote.
        for name, path in self.files.items():
            with self.subTest(name):
                self.assertGreaterEqual(self.plans[name]["overhead_bytes"],
                                        os.path.getsize(path) - packets(path))

    def test_check_says_each_file_fits_and_measures_the_overhead(self):
        for name, path in self.files.items():
            with self.subTest(name):
                status, out, err = calc("--check", path, "--size", str(TARGET_MIB), "--json")
                self.assertEqual(status, 0, err)
                checked = json.loads(out)["check"]["files"][0]
                size = os.path.getsize(path)
                self.assertEqual(checked["size_bytes"], size)
                self.assertEqual(checked["usable_bytes"], TARGET)
                self.assertTrue(checked["fits"])
                self.assertEqual(checked["left_bytes"], TARGET - size)
                if name == "mkv-ffmpeg":
                    # Its cues list the key frames only, and it writes no
                    # statistics: not measured without reading every packet.
                    self.assertIsNone(checked["overhead_bytes"])
                    self.assertIsNone(checked["corrected_bitrate_kbps"])
                    continue
                self.assertEqual(checked["overhead_bytes"], size - packets(path))
                # The bitrate the file was made at (x264 writes it into the
                # stream), times what the video may take over what it took.
                video = packets(path, "v:0")
                asked = self.plans[name]["encoder_bitrate_kbps"]
                self.assertEqual(checked["corrected_bitrate_kbps"],
                                 asked * (video + TARGET - size) // video)

    def test_check_finds_a_file_that_is_over(self):
        path = self.files["avi"]
        # A disc half a MiB smaller than the file, in bytes.
        disc = f"{os.path.getsize(path) - 524288}B"
        status, out, err = calc("--check", path, "--size", disc)
        self.assertEqual(status, 3, err)
        self.assertIn("over by 524288 bytes", out)
        status, out, _ = calc("--check", path, "--size", disc, "--json")
        self.assertEqual(status, 3)
        checked = json.loads(out)["check"]
        self.assertFalse(checked["files"][0]["fits"])
        self.assertFalse(checked["total"]["fits"])
        self.assertLess(checked["files"][0]["corrected_bitrate_kbps"],
                        self.plans["avi"]["encoder_bitrate_kbps"])

    def test_check_prints_each_file_and_the_sum(self):
        avi, mp4 = self.files["avi"], self.files["mp4"]
        sizes = [os.path.getsize(avi), os.path.getsize(mp4)]
        # The second disc a little smaller than the MP4.
        usable = sizes[1] - 1000
        status, out, err = calc("--check", avi, mp4, "--size", str(usable / 1048576), "--discs",
                                "2")
        self.assertEqual(status, 3, err)
        lines = out.splitlines()
        self.assertEqual(lines[0], f"file:                 {avi}")
        self.assertEqual(lines[1], f"  size:               {sizes[0]} bytes")
        self.assertRegex(lines[2], r"^  usable:             \d+ bytes$")
        self.assertRegex(lines[3], r"^  result:             (fits, \d+ bytes left|over by \d+ "
                                   r"bytes) \(-?\d+\.\d\d %\)$")
        self.assertRegex(lines[4], r"^  container overhead: \d+ bytes$")
        self.assertRegex(lines[5], r"^  corrected bitrate:  \d+ kbit/s \(1000 bits\) would "
                                   r"fill the disc in a second encode$")
        self.assertEqual(lines[6], f"file:                 {mp4}")
        self.assertRegex(lines[8], r"^  usable:             \d+ bytes$")
        self.assertRegex(lines[9], r"^  result:             over by \d+ bytes")
        self.assertRegex(lines[-1], rf"^all files:            {sum(sizes)} bytes of \d+ bytes: ")

    def test_check_refuses_what_is_no_whole_film(self):
        def cut(source, name, keep):
            path = self.path(name)
            with open(source, "rb") as whole, open(path, "wb") as part:
                part.write(whole.read(int(os.path.getsize(source) * keep)))
            return path
        faststart = self.path("faststart.mp4")
        ffmpeg("-i", self.files["mp4"], "-c", "copy", "-movflags", "+faststart", faststart)
        notes = self.path("notes.txt")
        with open(notes, "w", encoding="utf-8") as file:
            file.write("no film\n")
        cases = (
            # The index at the start lists packets beyond the file's end.
            (cut(faststart, "cut-index-first.mp4", 0.6), "ends early: its index lists "),
            # The index at the end is lost: no film.
            (cut(self.files["mp4"], "cut.mp4", 0.6), ""),
            # The AVI's header declares more than the file has.
            (cut(self.files["avi"], "cut.avi", 0.6), "ends early: "),
            (self.path("audio.m4a"), "has no video stream"),
            (notes, ""),
        )
        for path, why in cases:
            with self.subTest(os.path.basename(path)):
                status, out, err = calc("--check", path, "--size", str(TARGET_MIB))
                self.assertEqual(status, 1, out)
                self.assertEqual(out, "")
                self.assertTrue(err.startswith(f"error: --check '{path}': {why}"), err)
                status, out, _ = calc("--check", path, "--size", str(TARGET_MIB), "--json")
                self.assertEqual(json.loads(out)["error"]["kind"], "film")

    def test_check_takes_one_file_a_disc(self):
        avi, mp4 = self.files["avi"], self.files["mp4"]
        status, out, err = calc("--check", avi, mp4, "--size", str(TARGET_MIB), "--discs", "2",
                                "--json")
        self.assertEqual(status, 0, err)
        checked = json.loads(out)["check"]
        self.assertEqual([f["usable_bytes"] for f in checked["files"]], [TARGET, TARGET])
        self.assertEqual(checked["total"]["size_bytes"],
                         os.path.getsize(avi) + os.path.getsize(mp4))
        status, _, err = calc("--check", avi, "--size", str(TARGET_MIB), "--discs", "2")
        self.assertEqual(status, 2)
        self.assertIn("give one file a disc", err)


class SourceTest(unittest.TestCase):
    """--source on clips of known length."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def clip(self, name, seconds, rate, audio_codecs, muxer="matroska"):
        path = os.path.join(self.scratch.name, name)
        command = ["-f", "lavfi", "-i", f"testsrc=s=64x48:r={rate}"]
        for number, _ in enumerate(audio_codecs):
            command += ["-f", "lavfi", "-i", f"sine=f={440 * (number + 1)}:r=48000"]
        command += ["-map", "0:v"] + [item for number in range(len(audio_codecs))
                                      for item in ("-map", f"{number + 1}:a")]
        for number, codec in enumerate(audio_codecs):
            command += [f"-c:a:{number}", codec, f"-b:a:{number}", "96k"]
        target = path + ".ffmpeg.mkv" if muxer == "mkvmerge" else path
        ffmpeg(*command, "-t", str(seconds), "-c:v", "libx264", "-preset", "ultrafast",
               *THREADS, "-f", "matroska" if muxer == "mkvmerge" else muxer, target)
        if muxer == "mkvmerge":
            run(["mkvmerge", "-q", "-o", path, target])
        return path

    def plan(self, *arguments):
        status, out, err = calc("--media", "cd80", "--container", "mkv", "--json", *arguments)
        self.assertEqual(status, 0, err)
        return json.loads(out)

    def test_length_rate_and_audio_come_from_the_film(self):
        cases = (
            ("whole.mp4", 7, "25", ["aac"], "mp4", "25/1"),
            ("fraction.mkv", 10.5, "30000/1001", ["libmp3lame", "aac"], "matroska",
             "30000/1001"),
            ("statistics.mkv", 12.25, "24", ["ac3"], "mkvmerge", "24/1"),
            ("index.avi", 9.6, "25", ["libmp3lame"], "avi", "25/1"),
        )
        for name, seconds, rate, codecs, muxer, fps in cases:
            with self.subTest(name):
                path = self.clip(name, seconds, rate, codecs, muxer)
                result = self.plan("--source", path)
                # Audio frames and priming make a container's length a
                # little longer than the clip's.
                self.assertGreaterEqual(result["length_s"], seconds)
                self.assertLess(result["length_s"], seconds + 0.1)
                self.assertEqual(result["fps"], fps)
                audio = [packets(path, f"a:{number}") for number in range(len(codecs))]
                self.assertEqual(result["plan"]["audio_bytes"], audio)

    def test_check_corrects_a_crf_film_from_its_average(self):
        # x264 at its default CRF writes no bitrate into the stream.
        path = self.clip("crf.mp4", 8, "25", ["aac"], "mp4")
        size = os.path.getsize(path)
        status, out, err = calc("--check", path, "--size", "1", "--json")
        self.assertEqual(status, 0, err)
        checked = json.loads(out)["check"]["files"][0]
        video = packets(path, "v:0")
        length = float(run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                            "csv=p=0", path]).stdout)
        average = video * 8 / 1000 / length
        expected = average * (video + 1048576 - size) / video
        self.assertLessEqual(abs(checked["corrected_bitrate_kbps"] - expected), 1)

    def test_given_length_and_rate_win(self):
        path = self.clip("given.mkv", 5, "25", ["aac"])
        result = self.plan("--source", path, "--length", "1:00", "--fps", "50")
        self.assertEqual(result["length_s"], 60)
        self.assertEqual(result["fps"], "50/1")
        # Audio options stand for the film's own tracks.
        result = self.plan("--source", path, "--audio-bitrate", "128", "--audio-bitrate", "64")
        length = result["length_s"]
        self.assertEqual(result["plan"]["audio_bytes"],
                         [math.ceil(16000 * length), math.ceil(8000 * length)])

    def test_a_file_that_is_no_film(self):
        path = os.path.join(self.scratch.name, "notes.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write("no film\n")
        status, out, err = calc("--media", "cd80", "--container", "avi", "--source", path)
        self.assertEqual(status, 1)
        self.assertEqual(out, "")
        self.assertTrue(err.startswith(f"error: --source '{path}': "), err)
        status, out, _ = calc("--media", "cd80", "--container", "avi", "--source", path, "--json")
        self.assertEqual(json.loads(out)["error"]["kind"], "film")


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
