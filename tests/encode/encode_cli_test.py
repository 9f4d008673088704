#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""tovrate-calc --encode against Debian's ffmpeg, x264 and mkvmerge.

    encode_cli_test.py TOVRATE_CALC

A short film (testsrc2 blended with a zooming mandelbrot, grain, two audio
channels) is encoded to fit a target in every container; a 300 s film, one
at a slower preset and one of two audio tracks fit theirs; a first try made
too large on purpose is corrected; a better first try is kept when the
second goes over; an encode starts one encoder probe and two passes, the
first while the probe answers; a film of three discs is cut into three
parts that fit; a signal ends the encode and leaves nothing behind; a
folder that fills up mid-encode is one error; and the errors say what is
wrong, leaving nothing behind either.
"""

import concurrent.futures
import json
import os
import pty
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

CALC = None
LENGTH = 24
MIB = 1024 * 1024
# x264 on two cores at most, at a fast preset.
OPTIONS = "-threads 2"
PRESET = ["--preset", "veryfast"]


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def make_film(path, seconds=LENGTH, size="320x180", audio="160k", mandelbrot=""):
    video = ("[0:v][1:v]blend=all_mode=average,noise=alls=8:allf=t,format=yuv420p[v];"
             "[2:a][3:a]amerge=inputs=2[a]")
    run(["ffmpeg", "-nostdin", "-y", "-v", "error",
         "-f", "lavfi", "-i", f"testsrc2=s={size}:r=25",
         "-f", "lavfi", "-i", f"mandelbrot=s={size}:r=25{mandelbrot}",
         "-f", "lavfi", "-i", "anoisesrc=r=48000:a=0.2:c=pink:seed=3",
         "-f", "lavfi", "-i", "sine=f=440:r=48000",
         "-filter_complex", video, "-map", "[v]", "-map", "[a]", "-t", str(seconds),
         "-c:v", "libx264", "-preset", "ultrafast", "-crf", "14", "-c:a", "aac", "-b:a", audio,
         "-ac", "2", "-threads", "2", path])


def make_long_film(path, scratch):
    """300 s at 160x90: 30 s made (the mandelbrot's zoom kept shallow, which
    costs little) and played ten times."""
    piece = os.path.join(scratch, "piece.mkv")
    make_film(piece, 30, "160x90", "64k", ":maxiter=64")
    run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-stream_loop", "9", "-i", piece, "-c",
         "copy", path])


def add_audio_track(film, path):
    """`film` with a second audio track, a sine in AAC."""
    run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-i", film, "-f", "lavfi", "-i",
         "sine=f=660:r=48000", "-map", "0", "-map", "1:a", "-c", "copy", "-c:a:1", "aac",
         "-b:a:1", "96k", "-shortest", path])


def calc(*arguments, env=None, cwd=None):
    result = subprocess.run([CALC, *arguments], capture_output=True, text=True, env=env, cwd=cwd)
    return result.returncode, result.stdout, result.stderr


def events(out):
    """The JSON lines of --encode --json: the events, then the last line."""
    lines = [json.loads(line) for line in out.splitlines()]
    return lines[:-1], lines[-1]


def packet_count(path, stream):
    out = run(["ffprobe", "-v", "error", "-select_streams", stream, "-count_packets",
               "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", path]).stdout
    return int(out.strip())


SHARED = None
FILM = None
# The films of FilmTest, by name.
FILMS = {}


def setUpModule():  # pylint: disable=invalid-name
    global SHARED, FILM  # pylint: disable=global-statement
    SHARED = tempfile.TemporaryDirectory()
    FILM = os.path.join(SHARED.name, "film.mkv")
    FILMS["long"] = os.path.join(SHARED.name, "long.mkv")
    FILMS["two-audio"] = os.path.join(SHARED.name, "two-audio.mkv")
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        long = pool.submit(make_long_film, FILMS["long"], SHARED.name)
        make_film(FILM)
        add_audio_track(FILM, FILMS["two-audio"])
        long.result()
    FILMS["film"] = FILM


def tearDownModule():  # pylint: disable=invalid-name
    SHARED.cleanup()


class Scratch(unittest.TestCase):
    """A folder of its own for each test; the film, made once, in another."""

    def setUp(self):
        self.film = FILM
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def path(self, name):
        return os.path.join(self.folder, name)

    def assert_only(self, *names, folder=None):
        """The folder holds these files and nothing else: no temporary file,
        no statistics."""
        self.assertEqual(sorted(os.listdir(folder or self.folder)), sorted(names))


class ContainerTest(Scratch):
    """One film, every container: the file fits and fills its target."""

    # name, the options of the container, the output's name
    CASES = (
        ("avi", [], "film.avi"),
        ("mkv-ffmpeg", [], "film.mkv"),
        ("mkv-mkvmerge", ["--container", "mkv", "--muxer", "mkvmerge"], "film.mkv"),
        ("mp4", [], "film.mp4"),
        # Subtitles go in as mov_text, and with mkvmerge as they are.
        ("mp4-subtitles", ["--extra-file", "SUBTITLES"], "film.mp4"),
        ("mkv-mkvmerge-subtitles", ["--muxer", "mkvmerge", "--extra-file", "SUBTITLES"],
         "film.mkv"),
    )
    # Within what the film's own video can give.
    TARGET_MIB = 10

    def encode(self, case):
        name, options, output = case
        folder = self.path(name)
        os.mkdir(folder)
        options = [self.subtitles if option == "SUBTITLES" else option for option in options]
        result = calc("--size", str(self.TARGET_MIB), "--source", self.film, *options,
                      "--encode", os.path.join(folder, output), *PRESET, "--encoder-options",
                      OPTIONS, "--json")
        return name, folder, output, result

    def test_every_container_fits_and_fills_its_target(self):
        self.subtitles = self.path("film.srt")
        with open(self.subtitles, "w", encoding="utf-8") as file:
            file.write("1\n00:00:01,000 --> 00:00:04,000\nA line\n\n"
                       "2\n00:00:10,000 --> 00:00:12,000\nAnother\n")
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            done = list(pool.map(self.encode, self.CASES))
        target = self.TARGET_MIB * MIB
        for name, folder, output, (status, out, err) in done:
            with self.subTest(name):
                self.assertEqual(status, 0, err)
                steps, last = events(out)
                size = os.path.getsize(os.path.join(folder, output))
                checks = [e for e in steps if e["event"] == "check"]
                print(f"{name}: {len(checks)} tries, {size} of {target} bytes, "
                      f"{100 * size / target:.2f} %", file=sys.stderr)
                self.assertLessEqual(size, target)
                self.assertGreaterEqual(size, 0.995 * target)
                self.assert_only(output, folder=folder)
                kinds = run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type", "-of",
                             "csv=p=0", os.path.join(folder, output)]).stdout.split()
                self.assertEqual(kinds, ["video", "audio"] +
                                 (["subtitle"] if name.endswith("subtitles") else []))
                # The events: pass 1 once, then pass 2 and its check a try.
                kinds = [e["event"] for e in steps if e["event"] != "progress"]
                self.assertEqual(kinds[0], "pass")
                self.assertEqual(steps[0]["pass"], 1)
                self.assertEqual(kinds[-1], "done")
                self.assertEqual(kinds.count("check"), steps[-1]["tries"])
                self.assertEqual(checks[-1]["next"], "keep" if checks[-1]["good_enough"]
                                 else "stop")
                self.assertEqual(kinds.count("mux"),
                                 len(checks) if "mkvmerge" in name else 0)
                self.assertTrue(any(e["event"] == "progress" and e["ended"] for e in steps))
                # The last line: the plan and the check of the file kept.
                self.assertEqual(last["error"], None)
                self.assertEqual(last["encode"]["files"], [os.path.join(folder, output)])
                self.assertEqual(last["check"]["files"][0]["size_bytes"], size)
                self.assertTrue(last["check"]["total"]["fits"])
                self.assertEqual(last["plan"]["target_bytes"], target)


class FilmTest(Scratch):
    """Films and encoder settings beyond the short one: each fits and fills
    its target within three tries."""

    # name, the film, its target in MiB, more options, the output's name
    CASES = (
        ("300 s", "long", 12, [], "film.mp4"),
        ("-preset slow", "film", 6, ["--preset", "slow"], "film.mkv"),
        # Both tracks encoded again, at bitrates of their own.
        ("two audio tracks", "two-audio", 6, ["-b", "96", "-b", "64"], "film.mp4"),
    )

    def encode(self, case):
        name, film, target_mib, options, output = case
        folder = self.path(name)
        os.mkdir(folder)
        if "--preset" not in options:
            options = [*options, *PRESET]
        options = [*options, "--encoder-options", OPTIONS]
        result = calc("--size", str(target_mib), "--source", FILMS[film], *options, "--encode",
                      os.path.join(folder, output), "--json")
        return folder, result

    def test_each_film_fits_and_fills_its_target(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            done = list(pool.map(self.encode, self.CASES))
        for (name, film, target_mib, _, output), (folder, (status, out, err)) in zip(self.CASES,
                                                                                    done):
            with self.subTest(name):
                self.assertEqual(status, 0, err)
                steps, _ = events(out)
                checks = [e for e in steps if e["event"] == "check"]
                target = target_mib * MIB
                size = os.path.getsize(os.path.join(folder, output))
                print(f"{name}: {len(checks)} tries, {size} of {target} bytes, "
                      f"{100 * size / target:.2f} %", file=sys.stderr)
                self.assertLessEqual(len(checks), 3)
                self.assertLessEqual(size, target)
                self.assertGreaterEqual(size, 0.995 * target)
                self.assert_only(output, folder=folder)
                kinds = run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type", "-of",
                             "csv=p=0", os.path.join(folder, output)]).stdout.split()
                self.assertEqual(kinds, ["video", "audio", "audio"] if film == "two-audio"
                                 else ["video", "audio"])


class TriesTest(Scratch):
    """The second pass again, at the bitrate the check corrects."""

    TARGET = ["--size", "6"]

    def test_a_first_try_too_large_is_made_again_smaller(self):
        env = dict(os.environ, TOVRATE_TEST_FIRST_BITRATE_FACTOR="1.05")
        status, out, err = calc(*self.TARGET, "--source", self.film, "--encode",
                                self.path("film.mp4"), *PRESET, "--encoder-options", OPTIONS,
                                "--json", env=env)
        self.assertEqual(status, 0, err)
        steps, last = events(out)
        checks = [e for e in steps if e["event"] == "check"]
        self.assertGreaterEqual(len(checks), 2)
        self.assertFalse(checks[0]["fits"])
        self.assertEqual(checks[0]["next"], "retry")
        self.assertLess(checks[0]["next_bitrate_kbps"], checks[0]["bitrate_kbps"])
        self.assertEqual(checks[1]["bitrate_kbps"], checks[0]["next_bitrate_kbps"])
        self.assertTrue(checks[-1]["fits"])
        self.assertEqual(last["encode"]["kept_try"], len(checks))
        size = os.path.getsize(self.path("film.mp4"))
        print(f"first try 5 % larger: {len(checks)} tries, {size} of {6 * MIB} bytes, "
              f"{100 * size / (6 * MIB):.2f} %", file=sys.stderr)
        self.assertLessEqual(size, 6 * MIB)
        self.assertGreaterEqual(size, 0.995 * 6 * MIB)
        self.assert_only("film.mp4")

    def test_a_first_try_too_small_is_made_again_larger(self):
        # A first try 3 % under the plan's bitrate falls short of 99.5 %;
        # the next aims at the target less the AVI's overhead as measured.
        env = dict(os.environ, TOVRATE_TEST_FIRST_BITRATE_FACTOR="0.97")
        status, out, err = calc(*self.TARGET, "--source", self.film, "--encode",
                                self.path("film.avi"), *PRESET, "--encoder-options", OPTIONS,
                                "--json", env=env)
        self.assertEqual(status, 0, err)
        steps, last = events(out)
        checks = [e for e in steps if e["event"] == "check"]
        self.assertTrue(checks[0]["fits"])
        self.assertFalse(checks[0]["good_enough"], "the first try fills its target already")
        self.assertGreater(checks[0]["next_bitrate_kbps"], checks[0]["bitrate_kbps"])
        size = os.path.getsize(self.path("film.avi"))
        print(f"AVI, 6 MiB: {len(checks)} tries, {size} of {6 * MIB} bytes, "
              f"{100 * size / (6 * MIB):.2f} %", file=sys.stderr)
        self.assertLessEqual(size, 6 * MIB)
        self.assertGreaterEqual(size, 0.995 * 6 * MIB)
        self.assertEqual(last["encode"]["kept_try"], len(checks))
        self.assert_only("film.avi")

    def test_the_text_tells_each_try(self):
        env = dict(os.environ, TOVRATE_TEST_FIRST_BITRATE_FACTOR="1.05")
        status, out, err = calc(*self.TARGET, "--source", self.film, "--encode",
                                self.path("film.mkv"), *PRESET, "--encoder-options", OPTIONS,
                                env=env)
        self.assertEqual(status, 0, err)
        lines = err.splitlines()
        # Without a terminal: one line a step, none of progress.
        self.assertTrue(lines[0].startswith("pass 1 at "), err)
        self.assertTrue(lines[1].startswith("try 1: pass 2 at "), err)
        self.assertIn("over by", lines[2])
        self.assertTrue(lines[3].startswith("try 1: again at "), err)
        self.assertNotIn("\r", err)
        self.assertIn("kept:                 try 2 at ", out)
        self.assertIn("result:             fits", out)

    def test_on_a_terminal_one_line_of_progress_is_kept_up_to_date(self):
        leader, follower = pty.openpty()
        process = subprocess.Popen(
            [CALC, *self.TARGET, "--source", self.film, "--encode", self.path("film.mkv"),
             *PRESET, "--encoder-options", OPTIONS], stdout=subprocess.PIPE, stderr=follower)
        os.close(follower)
        shown = b""
        while True:
            try:
                chunk = os.read(leader, 4096)
            except OSError:  # the terminal's other end is closed
                break
            if not chunk:
                break
            shown += chunk
        os.close(leader)
        process.communicate(timeout=60)
        self.assertEqual(process.returncode, 0, shown)
        text = shown.decode()
        # Each step a line; the progress rewrites one line in place.
        self.assertRegex(text, r"\rpass 1: \d+\.\d %")
        self.assertRegex(text, r"\rtry 1, pass 2: 100\.0 %, [\d.]+x, 0:00 left\x1b\[K")
        self.assertIn("\r\x1b[Ktry 1: pass 2 at ", text)
        self.assertTrue(text.replace("\r\n", "\n").endswith("try 1: kept\n"), text)

    def test_a_better_first_try_is_kept_when_the_second_goes_over(self):
        # An ffmpeg that makes the second try's second pass a tenth larger
        # than asked; the first try is made a little small.
        wrapper = self.path("ffmpeg")
        with open(wrapper, "w", encoding="utf-8") as file:
            file.write(f"""#!{sys.executable}
import os, sys
args = sys.argv[1:]
if "-pass" in args and args[args.index("-pass") + 1] == "2":
    count = os.path.join(os.path.dirname(sys.argv[0]), "second-passes")
    seen = int(open(count).read()) + 1 if os.path.exists(count) else 1
    open(count, "w").write(str(seen))
    if seen == 2:
        rate = args.index("-b:v") + 1
        args[rate] = str(int(args[rate][:-1]) * 11 // 10) + "k"
os.execvp("ffmpeg", ["ffmpeg"] + args)
""")
        os.chmod(wrapper, 0o755)
        out_folder = self.path("out")
        os.mkdir(out_folder)
        env = dict(os.environ, TOVRATE_TEST_FIRST_BITRATE_FACTOR="0.97")
        status, out, err = calc(*self.TARGET, "--source", self.film, "--encode",
                                os.path.join(out_folder, "film.avi"), "--encoder-options",
                                OPTIONS, *PRESET, "--ffmpeg", wrapper, "--tries", "2", "--json",
                                env=env)
        self.assertEqual(status, 0, err)
        steps, last = events(out)
        checks = [e for e in steps if e["event"] == "check"]
        self.assertEqual(len(checks), 2)
        self.assertTrue(checks[0]["fits"])
        self.assertFalse(checks[0]["good_enough"])
        self.assertFalse(checks[1]["fits"])
        self.assertEqual(last["encode"]["kept_try"], 1)
        self.assertEqual(os.path.getsize(os.path.join(out_folder, "film.avi")),
                         checks[0]["files"][0]["size_bytes"])
        self.assert_only("film.avi", folder=out_folder)

    def test_no_try_fits(self):
        # One try, made a tenth larger than planned.
        env = dict(os.environ, TOVRATE_TEST_FIRST_BITRATE_FACTOR="1.1")
        status, out, err = calc(*self.TARGET, "--source", self.film, "--encode",
                                self.path("film.mkv"), *PRESET, "--encoder-options", OPTIONS,
                                "--tries", "1", env=env)
        self.assertEqual(status, 3, err)
        self.assertRegex(err, r"warning: no try fits: the last, try 1 at \d+ kbit/s, was over by "
                              r"\d+ bytes")
        self.assertIn("kept:                 nothing: no try fits", out)
        self.assert_only()


def seconds_of(path):
    """The file's length as ffprobe tells it."""
    return float(run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                      "csv=p=0", path]).stdout)


class DiscsTest(Scratch):
    """Three discs: the film encoded whole, cut by its bytes at key frames."""

    # name, the options of the container, the output's extension; AVI
    # stores no presentation times, mkvmerge cuts on its own. Every folder
    # and name holds a "%" and a "%d", which the segment muxer and mkvmerge
    # would read as their own.
    CASES = (
        ("avi", [], ".avi"),
        ("mkv-ffmpeg", [], ".mkv"),
        ("mkv-mkvmerge", ["--container", "mkv", "--muxer", "mkvmerge"], ".mkv"),
    )
    DISCS = 3
    DISC_MIB = 3

    def encode(self, case):
        name, options, extension = case
        folder = self.path(f"{name} %d 5%")
        os.mkdir(folder)
        # Every frame a key frame, so that a cut at one can fill its disc
        # to 99 % whatever its frames' sizes: a frame is 0.5 % of a disc.
        result = calc("--size", str(self.DISC_MIB), "--discs", str(self.DISCS), "--source",
                      self.film, *options, "--encode",
                      os.path.join(folder, f"film %d 100%{extension}"), *PRESET,
                      "--encoder-options", OPTIONS + " -g 1", "--json")
        return name, folder, extension, result

    def test_every_part_fits_and_all_but_the_last_fill_their_discs(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            done = list(pool.map(self.encode, self.CASES))
        disc = self.DISC_MIB * MIB
        for name, folder, extension, (status, out, err) in done:
            with self.subTest(name):
                self.assertEqual(status, 0, err)
                steps, last = events(out)
                self.assertIn("split", [e["event"] for e in steps])
                names = [f"film %d 100%-{number}{extension}"
                         for number in range(1, self.DISCS + 1)]
                self.assert_only(*names, folder=folder)
                parts = [os.path.join(folder, part) for part in names]
                sizes = [os.path.getsize(part) for part in parts]
                tries = len([e for e in steps if e["event"] == "check"])
                print(f"{self.DISCS} discs, {name}: {tries} tries, "
                      + ", ".join(f"{100 * size / disc:.2f} %" for size in sizes),
                      file=sys.stderr)
                for number, size in enumerate(sizes, 1):
                    self.assertLessEqual(size, disc, f"part {number}")
                # The film's end makes the last part shorter.
                for number, size in enumerate(sizes[:-1], 1):
                    self.assertGreaterEqual(size, 0.99 * disc, f"part {number}")
                self.assertEqual([f["path"] for f in last["check"]["files"]], parts)
                # Every frame and every audio packet is in one part, and the
                # parts' lengths add up to the film's, within a frame a part.
                self.assertEqual(sum(packet_count(part, "v:0") for part in parts), LENGTH * 25)
                self.assertEqual(sum(packet_count(part, "a:0") for part in parts),
                                 packet_count(self.film, "a:0"))
                self.assertAlmostEqual(sum(seconds_of(part) for part in parts),
                                       seconds_of(self.film), delta=self.DISCS / 25)
                # Each part starts at a key frame.
                for part in parts:
                    first = run(["ffprobe", "-v", "error", "-select_streams", "v:0",
                                 "-show_entries", "packet=flags", "-read_intervals", "%+#1", "-of",
                                 "csv=p=0", part]).stdout
                    self.assertTrue(first.startswith("K"), part)


class InterruptTest(Scratch):
    """A signal mid-pass ends ffmpeg and removes every file of the encode."""

    def test_a_signal_leaves_nothing_behind(self):
        for number, status, kind in ((signal.SIGINT, 130, "interrupted"),
                                     (signal.SIGTERM, 143, "terminated")):
            with self.subTest(signal.Signals(number).name):
                output = self.path("film.mkv")
                # A slow preset, so that the pass is still running.
                process = subprocess.Popen(
                    [CALC, "--size", "6", "--source", self.film, "--encode", output,
                     "--preset", "placebo", "--encoder-options", "-threads 2", "--json"],
                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                for line in process.stdout:
                    if json.loads(line)["event"] == "progress":
                        break
                process.send_signal(number)
                out, err = process.communicate(timeout=60)
                self.assertEqual(process.returncode, status, err)
                self.assertEqual(json.loads(out.splitlines()[-1])["error"]["kind"], kind)
                self.assert_only()


class FullDiskTest(Scratch):
    """OUTPUT's folder on a small tmpfs of its own, in a mount namespace of
    the test's own, that fills up mid-encode."""

    # Mounts the tmpfs, runs tovrate-calc in it and lists what is left.
    SCRIPT = ('mount -t tmpfs -o "size=$1" tmpfs "$2" || exit 125; folder=$2; shift 2; '
              '"$@" > /dev/null; status=$?; ls -A "$folder"; exit $status')
    # name, the tmpfs's size, more options, what was being written
    CASES = (
        ("first pass", "200k", [], "the first pass's statistics"),
        ("second pass", "2m", [], "try 1's second pass"),
        # mkvmerge tells its errors on stdout: the folder says it is full.
        ("mkvmerge", "8m", ["--muxer", "mkvmerge"], "try 1's mux by mkvmerge"),
        ("parts", "8m", ["--discs", "2", "--size", "3"], "try 1's parts"),
    )

    def setUp(self):
        super().setUp()
        try:
            probe = subprocess.run(["unshare", "-m", "sh", "-c", 'mount -t tmpfs tmpfs "$1"',
                                    "sh", self.folder], capture_output=True, text=True,
                                   check=False)
        except FileNotFoundError:
            self.skipTest("no unshare to mount a tmpfs of the test's own")
        if probe.returncode != 0:
            self.skipTest("cannot mount a tmpfs in a mount namespace of the test's own: "
                          + probe.stderr.strip())

    def encode(self, case):
        name, size, options, _ = case
        folder = self.path(name)
        os.mkdir(folder)
        output = os.path.join(folder, "film.mkv")
        result = subprocess.run(
            ["unshare", "-m", "sh", "-c", self.SCRIPT, "sh", size, folder, CALC, "--size", "6",
             "--source", self.film, "--encode", output, *PRESET, "--encoder-options", OPTIONS,
             *options],
            capture_output=True, text=True, check=False)
        return folder, output, result

    def test_a_full_folder_is_one_error_and_leaves_nothing(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            done = list(pool.map(self.encode, self.CASES))
        for (name, _, _, what), (folder, output, result) in zip(self.CASES, done):
            with self.subTest(name):
                self.assertEqual(result.returncode, 1, result.stderr)
                errors = [line for line in result.stderr.splitlines()
                          if line.startswith("error: ")]
                self.assertEqual(len(errors), 1, result.stderr)
                self.assertTrue(errors[0].startswith(
                    f"error: {output}: no space left in {folder} for {what} ("), result.stderr)
                # No temporary file, no statistics, in the tmpfs nor under it.
                self.assertEqual(result.stdout, "")
                self.assert_only(folder=folder)


class ProgramsTest(Scratch):
    """The programs an encode starts, seen through an ffmpeg that logs its
    calls and then runs the real one."""

    def test_one_probe_and_two_passes_the_first_not_waiting_for_the_probe(self):
        log = self.path("calls.log")
        fake = self.path("ffmpeg")
        # The answer of -encoders waits until the first pass has started
        # (for 20 s at most, noting whether it had).
        with open(fake, "w", encoding="utf-8") as file:
            file.write(f"""#!/bin/sh
echo "$*" >>'{log}'
case " $* " in
*" -encoders "*)
  i=0
  while ! grep -q -e '-pass 1' '{log}' && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done
  grep -q -e '-pass 1' '{log}' && echo 'answered after the first pass started' >>'{log}'
  ;;
esac
exec '{shutil.which("ffmpeg")}' "$@"
""")
        os.chmod(fake, 0o755)
        output = self.path("film.mkv")
        status, _, err = calc("--size", "6", "--source", self.film, "--encode", output,
                              "--ffmpeg", fake, *PRESET, "--encoder-options", OPTIONS)
        self.assertIn(status, (0, 3), err)
        with open(log, encoding="utf-8") as file:
            calls = file.read().splitlines()
        self.assertEqual(len(calls), 4, calls)
        self.assertEqual(calls[0], "-hide_banner -encoders")
        self.assertIn("answered after the first pass started", calls)
        passes = [call for call in calls if " -pass " in call]
        self.assertEqual(len(passes), 2, calls)
        self.assertIn("-pass 1", passes[0])
        self.assertIn("-pass 2", passes[1])
        self.assert_only("calls.log", "ffmpeg", "film.mkv")


class ErrorTest(Scratch):
    """What is wrong in one line, and nothing left behind."""

    def test_an_existing_output_is_replaced_only_with_overwrite(self):
        output = self.path("film.mkv")
        with open(output, "w", encoding="utf-8") as file:
            file.write("mine\n")
        status, out, err = calc("--size", "6", "--source", self.film, "--encode", output)
        self.assertEqual(status, 1)
        self.assertEqual(err, f"error: {output}: exists already; give -y (--overwrite) to "
                              "replace it.\n")
        with open(output, encoding="utf-8") as file:
            self.assertEqual(file.read(), "mine\n")
        self.assert_only("film.mkv")
        status, _, err = calc("--size", "6", "--source", self.film, "--encode", output, "-y",
                              "--preset", "ultrafast", "--encoder-options", "-threads 2")
        self.assertIn(status, (0, 3), err)
        self.assertGreater(os.path.getsize(output), MIB)
        self.assert_only("film.mkv")

    def test_without_ffmpeg(self):
        env = dict(os.environ, PATH=self.path("nothing"))
        status, out, err = calc("--size", "6", "--source", self.film, "--encode",
                                self.path("film.mkv"), env=env)
        self.assertEqual(status, 1)
        self.assertEqual(err.splitlines()[-1], "error: ffmpeg: not found on PATH.")
        self.assert_only()

    def test_an_ffmpeg_without_the_encoder(self):
        fake = self.path("ffmpeg")
        with open(fake, "w", encoding="utf-8") as file:
            file.write("#!/bin/sh\necho 'Encoders:'\necho ' ------'\n"
                       "echo ' V....D libx265              libx265 H.265 / HEVC'\n")
        os.chmod(fake, 0o755)
        out_folder = self.path("out")
        os.mkdir(out_folder)
        status, _, err = calc("--size", "6", "--source", self.film, "--encode",
                              os.path.join(out_folder, "film.mkv"), "--ffmpeg", fake)
        self.assertEqual(status, 1)
        self.assertEqual(err.splitlines()[-1],
                         f"error: {fake}: has no encoder libx264 (ffmpeg -encoders lists the "
                         "ones it has)")
        self.assert_only(folder=out_folder)

    def test_a_broken_mkvmerge_ends_the_encode_during_the_first_pass(self):
        folder = self.path("bin")
        os.mkdir(folder)
        fake = os.path.join(folder, "mkvmerge")
        # It answers once the first pass has written its statistics.
        with open(fake, "w", encoding="utf-8") as file:
            file.write(f"#!/bin/sh\ni=0\nwhile ! ls -a '{self.folder}' | grep -q passlog && "
                       "[ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                       "echo 'Error: broken' >&2\nexit 2\n")
        os.chmod(fake, 0o755)
        env = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])
        status, out, err = calc("--size", "6", "--source", self.film, "--encode",
                                self.path("film.mkv"), "--muxer", "mkvmerge", *PRESET,
                                "--encoder-options", OPTIONS, "--json", env=env)
        self.assertEqual(status, 1, err)
        self.assertTrue(err.splitlines()[-1].startswith("error: mkvmerge: Error: broken"), err)
        # No pass was told of.
        self.assertEqual([e for e in events(out)[0] if e["event"] == "pass"], [])
        self.assert_only("bin")

    def test_errors_of_the_command_line_and_the_files(self):
        notes = self.path("notes.txt")
        with open(notes, "w", encoding="utf-8") as file:
            file.write("no film\n")
        output = self.path("film.mkv")
        cases = (
            # arguments, status, the error's start
            (["--size", "6", "--encode", output], 2, "error: --encode: needs --source FILM"),
            (["--size", "6", "--source", self.film, "--encode", self.path("film.ogv")], 2,
             "error: --encode: give --container, or an OUTPUT ending in "),
            (["--size", "6", "--source", self.film, "--encode", output, "--video-codec",
              "svt-av1"], 2, "error: --video-codec: svt-av1: Debian's ffmpeg 5.1 runs no two "
                             "passes with libsvtav1"),
            (["--size", "6", "--source", self.film, "--encode", output, "-a", "10"], 2,
             "error: --audio-size: does not go with --encode"),
            (["--size", "6", "--source", self.film, "--encode", self.path("film.avi"),
              "--extra-file", notes], 2, "error: --extra-file: avi takes no subtitle tracks"),
            (["--size", "6", "--source", self.film, "--encode", output, "--encoder-options",
              "-preset 'slow"], 2, "error: --encoder-options: a ' has no closing '"),
            (["--size", "6", "--source", self.film, "--encode", output, "--encoder-options",
              "-b:v 900k"], 2, "error: --encoder-options: '-b:v' is set by the encode itself"),
            (["--size", "6", "--source", self.film, "--encode", output, "--encoder-options",
              "-tune film -preset slow"], 2,
             "error: --encoder-options: '-preset' is set by --preset, whose margin the plan "
             "keeps"),
            (["--size", "6", "--source", self.film, "--encode", output, "--encoder-options",
              "-preset:v slow"], 2, "error: --encoder-options: '-preset:v' is set by --preset"),
            (["--size", "6", "--source", self.film, "--encode", output, "--video-codec", "vp9",
              "--preset", "good"], 2, "error: --preset: vp9 has no preset; --preset goes with "
                                      "x264 and x265"),
            (["--size", "6", "--source", self.film, "--tries", "2"], 2,
             "error: --tries: needs --encode"),
            (["--size", "6", "--source", self.film, "--encode", output, "--tries", "0"], 2,
             "error: --tries: '0' is not a whole number from 1 to 99"),
            (["--size", "6", "--source", self.film, "--encode", output, "-b", "96", "-b", "96"],
             2, "error: --audio-bitrate: 2 tracks to encode from the source, which has 1"),
            (["--size", "6", "--source", notes, "--encode", output], 1,
             f"error: --source '{notes}': "),
            (["--size", "6", "--source", self.film, "--encode", self.path("no/film.mkv")], 1,
             "error: cannot create "),
            # The film's own video is smaller than a 60 MiB target's.
            (["--size", "60", "--source", self.film, "--encode", output], 1,
             f"error: --source '{self.film}': the source's video ("),
        )
        for arguments, status, start in cases:
            with self.subTest(" ".join(arguments[-3:])):
                code, out, err = calc(*arguments)
                self.assertEqual(code, status, err)
                # One error line, after the plan's warnings, if any.
                errors = [line for line in err.splitlines() if not line.startswith("warning: ")]
                self.assertEqual(len(errors), 1, err)
                self.assertTrue(errors[0].startswith(start), err)
                self.assert_only("notes.txt")


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
