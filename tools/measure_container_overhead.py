#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Measures what each muxer adds to the packets it stores.

For every container and muxer the plan knows, it encodes noise clips of two
lengths with ffmpeg (x264 with B-frames, one pass) straight into the
container, as an encode would (mkvmerge muxes ffmpeg's Matroska), with no
audio, one and two tracks (MP3 in AVI, AAC elsewhere), and measures each
file's overhead as its size minus the sum of its packets' payloads
(ffprobe). Between the two lengths the fixed part cancels: the films
without audio give the bytes per video packet, those with one and with two
tracks the bytes per audio packet (the larger of the two). The fixed part
is then the largest overhead left over by a film: the headers, and what
each track adds once (AVI's index of a stream, MP4's track box). The plan
(plan/container.cpp) keeps each per-packet part rounded up to the next
whole byte and one more, the fixed part rounded up to whole 4 KiB and
16 KiB more: the last table. The clips are the same on every run (seeded
noise, x264 on two threads).
Needs ffmpeg, ffprobe and mkvmerge (Debian's ffmpeg and mkvtoolnix).

    tools/measure_container_overhead.py [--keep DIR]
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
from fractions import Fraction

FPS = 25
LENGTHS = (20, 60)
SIZE = "320x240"
AUDIO_RATE = 48000
TRACKS = (0, 1, 2)
VIDEO = f"color=c=gray:s={SIZE}:r={FPS},noise=alls=60:allf=t+u:all_seed=7,format=yuv420p"
# x264's bits depend on its threads: two, whatever the machine's cores.
THREADS = ["-threads", "2"]

# name, ffmpeg's format (or mkvmerge), extension, audio codec.
MUXERS = (
    ("avi", "avi", "avi", "libmp3lame"),
    ("mkv-ffmpeg", "matroska", "mkv", "aac"),
    ("mkv-mkvmerge", "mkvmerge", "mkv", "aac"),
    ("mp4", "mp4", "mp4", "aac"),
)

# What the plan keeps of a measurement.
PACKET_MARGIN = 1
FIXED_STEP = 4096
FIXED_MARGIN = 16384


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def encode(path, length, tracks, audio_codec, muxer):
    """x264 video and `tracks` audio tracks in ffmpeg's `muxer`."""
    command = ["ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i", VIDEO]
    for track in range(tracks):
        command += ["-f", "lavfi", "-i",
                    f"anoisesrc=r={AUDIO_RATE}:a=0.{track + 2}:c=pink:seed={track + 3}"]
    command += ["-map", "0:v"]
    for track in range(tracks):
        command += ["-map", f"{track + 1}:a"]
    command += ["-t", str(length), "-c:v", "libx264", "-preset", "veryfast", "-b:v", "600k",
                *THREADS]
    if tracks:
        command += ["-c:a", audio_codec, "-b:a", "128k", "-ac", "2"]
    command += ["-f", muxer, path]
    run(command)


def make(folder, name, muxer, extension, length, tracks, audio_codec):
    """One clip; mkvmerge's is ffmpeg's Matroska of the same clip, remuxed
    (the one made for mkv-ffmpeg where it is there: the clips are the same
    bits on every run)."""
    target = os.path.join(folder, f"{name}-{length}-{tracks}.{extension}")
    if muxer == "mkvmerge":
        source = os.path.join(folder, f"mkv-ffmpeg-{length}-{tracks}.mkv")
        if not os.path.exists(source):
            encode(source, length, tracks, audio_codec, "matroska")
        run(["mkvmerge", "-q", "-o", target, source])
    else:
        encode(target, length, tracks, audio_codec, muxer)
    return target


def packets(path):
    """(video packets, audio packets, payload bytes) of a file."""
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "packet=codec_type,size",
                          "-of", "json", path], check=True, capture_output=True, text=True).stdout
    video = audio = payload = 0
    for packet in json.loads(out)["packets"]:
        payload += int(packet["size"])
        if packet["codec_type"] == "video":
            video += 1
        else:
            audio += 1
    return video, audio, payload


def films(folder, name, muxer, extension, audio_codec, lengths=LENGTHS):
    """{(length, tracks): (video packets, audio packets, overhead bytes)}."""
    rows = {}
    for length in lengths:
        for tracks in TRACKS:
            target = make(folder, name, muxer, extension, length, tracks, audio_codec)
            video, audio, payload = packets(target)
            rows[length, tracks] = (video, audio, os.path.getsize(target) - payload)
    return rows


def fit(rows):
    """(fixed, per video packet, per audio packet), exact fractions.

    The slopes come from the differences between the two lengths, where
    the fixed part and each track's once-only part cancel; the fixed part
    is the largest overhead the slopes leave of any film."""
    short, long_ = sorted({length for length, _ in rows})

    def grown(tracks):
        """What the longer film has more of: (video, audio, overhead)."""
        return [b - a for a, b in zip(rows[short, tracks], rows[long_, tracks])]

    video, _, overhead = grown(0)
    per_video = Fraction(overhead, video)
    per_audio = max(Fraction(overhead - per_video * video, audio)
                    for video, audio, overhead in map(grown, TRACKS[1:]))
    fixed = max(o - per_video * v - per_audio * a for v, a, o in rows.values())
    return fixed, per_video, per_audio


def kept(fixed, per_video, per_audio):
    """The figures the plan keeps of a fit: (fixed, per video, per audio)."""
    return (math.ceil(fixed / FIXED_STEP) * FIXED_STEP + FIXED_MARGIN,
            math.ceil(per_video) + PACKET_MARGIN, math.ceil(per_audio) + PACKET_MARGIN)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", help="keep the files in this folder")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        folder = arguments.keep or scratch
        os.makedirs(folder, exist_ok=True)
        print("| muxer | file | video packets | audio packets | overhead bytes |")
        print("|---|---|---|---|---|")
        fits = {}
        for name, muxer, extension, audio_codec in MUXERS:
            rows = films(folder, name, muxer, extension, audio_codec)
            for (length, tracks), (video, audio, overhead) in rows.items():
                print(f"| {name} | {length} s, {tracks} audio | {video} | {audio} | {overhead} |")
            fits[name] = fit(rows)
        print()
        print("| muxer | fixed bytes | per video packet | per audio packet | kept |")
        print("|---|---|---|---|---|")
        for name, (fixed, per_video, per_audio) in fits.items():
            print(f"| {name} | {float(fixed):.0f} | {float(per_video):.2f} | "
                  f"{float(per_audio):.2f} | {' + '.join(map(str, kept(*fits[name])))} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
