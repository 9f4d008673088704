#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Measures how full a disc a plan's bitrate makes of a real-length film.

Makes a film-like source (tools/film_like.py: scenes of lavfi's fast
sources, 640x352 at 25 frames/s, MPEG-2 at about a DVD's bitrate, one AAC
track at 128 kbit/s from pink noise and two sines), plans it with
tovrate-calc --source for each container on --media, encodes it in two
passes of x264 (the first pass once, its statistics shared by every
second pass, each at its plan's bitrate) and checks each file with
tovrate-calc --check. Prints a table of film, length, container, usable
bytes, file size and fill. Everything stays in --work, and a step whose
file is there is not made again, so a stopped run can be resumed.

Too slow for the tests (a 90-minute film takes tens of minutes):

    nice -n 10 tools/measure_long_fill.py --calc build/bin/tovrate-calc \\
        --work /tmp/long-fill [--length 5400] [--media cd80] \\
        [--containers mp4,avi,mkv] [--preset medium] [--threads 6]
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import film_like  # noqa: E402

SIZE = "640x352"
FPS = 25
AUDIO_RATE = 48000
FORMATS = {"mp4": "mp4", "avi": "avi", "mkv": "matroska"}
# The source is made in parts at the same time, then joined.
SOURCE_PARTS = 3


def run(command):
    print("+ " + " ".join(command)[:200], file=sys.stderr, flush=True)
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL)


def ffmpeg():
    return ["ffmpeg", "-nostdin", "-hide_banner", "-v", "error", "-y"]


def make_if_missing(path, make):
    """Runs make(temporary path) and renames it to path, unless path is there."""
    if os.path.exists(path):
        return
    stem, extension = os.path.splitext(path)
    partial = f"{stem}.partial{extension}"
    make(partial)
    os.replace(partial, path)


def make_source(work, length, threads):
    source = os.path.join(work, f"source-{length}.mkv")
    part_length = -(-length // SOURCE_PARTS)
    lengths = [min(part_length, length - i * part_length) for i in range(SOURCE_PARTS)]
    parts = [os.path.join(work, f"source-{length}-part{i}.mkv") for i in range(SOURCE_PARTS)]

    def make_part(index):
        graph = film_like.graph(lengths[index], SIZE, FPS, seed=index + 1)
        make_if_missing(parts[index], lambda out: run(
            ffmpeg() + ["-f", "lavfi", "-i", graph, "-c:v", "mpeg2video", "-b:v", "6M",
                        "-maxrate", "9M", "-bufsize", "1835k", "-g", "12", "-bf", "2",
                        "-threads", str(max(1, threads // SOURCE_PARTS)), out]))

    def make_audio(out):
        graph = (f"anoisesrc=r={AUDIO_RATE}:c=pink:a=0.25:seed=3[n];"
                 f"sine=f=440:r={AUDIO_RATE}[a];sine=f=1250:r={AUDIO_RATE}[b];"
                 "[n][a][b]amix=inputs=3,aformat=channel_layouts=stereo")
        run(ffmpeg() + ["-f", "lavfi", "-i", graph, "-t", str(length), "-c:a", "aac", "-b:a",
                        "128k", out])

    def join(out):
        listing = os.path.join(work, f"source-{length}.txt")
        with open(listing, "w", encoding="utf-8") as file:
            file.writelines(f"file '{os.path.basename(part)}'\n" for part in parts)
        run(ffmpeg() + ["-f", "concat", "-i", listing, "-i", audio, "-map", "0:v", "-map", "1:a",
                        "-c", "copy", out])

    if os.path.exists(source):
        return source
    audio = os.path.join(work, f"source-{length}-audio.mka")
    with concurrent.futures.ThreadPoolExecutor(max_workers=SOURCE_PARTS + 1) as pool:
        jobs = [pool.submit(make_part, i) for i in range(SOURCE_PARTS)]
        jobs.append(pool.submit(make_if_missing, audio, make_audio))
        for job in jobs:
            job.result()
    make_if_missing(source, join)
    return source


def calc_json(calc, arguments):
    out = subprocess.run([calc] + arguments + ["--json"], capture_output=True, text=True)
    if out.returncode not in (0, 3):
        sys.exit(f"{calc} {' '.join(arguments)}: {out.stderr.strip()}")
    return json.loads(out.stdout)


def video_payload(path):
    """The sum of the video packets' payloads (ffprobe)."""
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                          "packet=size", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    return sum(int(line.split(",")[0]) for line in out.split() if line)


def video_options(preset, threads, kbps, log, number):
    return ["-map", "0:v:0", "-c:v", "libx264", "-preset", preset, "-threads", str(threads),
            "-b:v", f"{kbps}k", "-pass", str(number), "-passlogfile", log]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--calc", required=True, help="the tovrate-calc to plan and check with")
    parser.add_argument("--work", required=True, help="the folder of the films (kept)")
    parser.add_argument("--length", type=int, default=5400, help="seconds")
    parser.add_argument("--media", default="cd80")
    parser.add_argument("--containers", default="mp4,avi,mkv")
    parser.add_argument("--preset", default="medium")
    parser.add_argument("--threads", type=int, default=6, help="threads of all encodes together")
    arguments = parser.parse_args()
    os.makedirs(arguments.work, exist_ok=True)
    containers = arguments.containers.split(",")

    source = make_source(arguments.work, arguments.length, arguments.threads)
    plans = {c: calc_json(arguments.calc, ["--source", source, "--media", arguments.media,
                                           "--container", c, "--video-codec", "x264",
                                           "--preset", arguments.preset])["plan"]
             for c in containers}
    log = os.path.join(arguments.work, f"pass-{arguments.length}-{arguments.preset}")
    first = containers[0]
    # x264 wants the first pass to see the frames the second sees; into
    # MP4 and AVI ffmpeg keeps a constant rate, into Matroska it passes
    # the source's times, which here are the same.
    make_if_missing(log + ".done", lambda done: (
        run(ffmpeg() + ["-i", source] +
            video_options(arguments.preset, arguments.threads,
                          plans[first]["encoder_bitrate_kbps"], log, 1) +
            ["-an", "-f", FORMATS[first], "/dev/null"]),
        open(done, "w", encoding="utf-8").close()))

    def second_pass(container):
        output = os.path.join(arguments.work, f"film-{arguments.length}-{arguments.preset}."
                              f"{container}")
        make_if_missing(output, lambda out: run(
            ffmpeg() + ["-i", source] +
            video_options(arguments.preset, max(1, arguments.threads // len(containers)),
                          plans[container]["encoder_bitrate_kbps"], log, 2) +
            ["-map", "0:a", "-c:a", "copy", "-map_chapters", "-1", "-f", FORMATS[container],
             out]))
        return output

    with concurrent.futures.ThreadPoolExecutor(max_workers=len(containers)) as pool:
        outputs = dict(zip(containers, pool.map(second_pass, containers)))

    print("| film | length | container | bitrate (kbit/s) | usable (bytes) | file (bytes) | "
          "fill | overhead planned, measured (bytes) | video made ÷ asked |")
    print("|---|---|---|---|---|---|---|---|---|")
    over = False
    for container in containers:
        check = calc_json(arguments.calc, ["--check", outputs[container], "--media",
                                           arguments.media])["check"]
        made = check["files"][0]
        fill = made["size_bytes"] / made["usable_bytes"] * 100
        over = over or not made["fits"]
        measured = made["overhead_bytes"]
        length = calc_json(arguments.calc, ["--source", source, "--media", arguments.media,
                                            "--container", container])["length_s"]
        asked = plans[container]["encoder_bitrate_kbps"] * 1000 * length / 8
        ratio = video_payload(outputs[container]) / asked * 100
        print(f"| film kind, {SIZE}, {FPS} frames/s, AAC 128k | {arguments.length // 60} min | "
              f"{container} | {plans[container]['encoder_bitrate_kbps']} | "
              f"{made['usable_bytes']:,} | {made['size_bytes']:,} | {fill:.2f} % | "
              f"{plans[container]['overhead_bytes']:,}, "
              f"{'—' if measured is None else f'{measured:,}'} | {ratio:.2f} % |")
    return 3 if over else 0


if __name__ == "__main__":
    sys.exit(main())
