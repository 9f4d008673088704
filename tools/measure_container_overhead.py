#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Measures what each muxer adds to the packets it stores.

For every container and muxer the plan knows, it encodes noise clips of two
lengths with ffmpeg (x264, one pass) straight into the container, as an
encode would (mkvmerge muxes ffmpeg's Matroska), with no audio, one and two
tracks (MP3 in AVI, AAC elsewhere), and measures each file's overhead as its size minus the
sum of its packets' payloads (ffprobe). A least-squares fit over the files
gives the bytes per video packet, per audio packet and the fixed part; the
constants in plan/container_overhead.cpp are these, rounded up, with a
margin. Needs ffmpeg, ffprobe and mkvmerge (Debian's ffmpeg and
mkvtoolnix).

    tools/measure_container_overhead.py [--keep DIR]
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

FPS = 25
LENGTHS = (20, 60)
SIZE = "320x240"
AUDIO_RATE = 48000

# name, ffmpeg's format (or mkvmerge), extension, audio codec.
MUXERS = (
    ("avi", "avi", "avi", "libmp3lame"),
    ("mkv-ffmpeg", "matroska", "mkv", "aac"),
    ("mkv-mkvmerge", "mkvmerge", "mkv", "aac"),
    ("mp4", "mp4", "mp4", "aac"),
)


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def encode(path, length, tracks, audio_codec, muxer):
    """x264 video and `tracks` audio tracks in ffmpeg's `muxer`."""
    command = ["ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
               f"color=c=gray:s={SIZE}:r={FPS},noise=alls=60:allf=t+u,format=yuv420p"]
    for track in range(tracks):
        command += ["-f", "lavfi", "-i", f"anoisesrc=r={AUDIO_RATE}:a=0.{track + 2}:c=pink"]
    command += ["-map", "0:v"]
    for track in range(tracks):
        command += ["-map", f"{track + 1}:a"]
    command += ["-t", str(length), "-c:v", "libx264", "-preset", "veryfast", "-b:v", "600k"]
    if tracks:
        command += ["-c:a", audio_codec, "-b:a", "128k", "-ac", "2"]
    command += ["-f", muxer, path]
    run(command)


def make(folder, name, muxer, extension, length, tracks, audio_codec):
    target = os.path.join(folder, f"{name}-{length}-{tracks}.{extension}")
    if muxer == "mkvmerge":
        source = os.path.join(folder, f"source-{length}-{tracks}.mkv")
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


def fit(rows):
    """Least squares of overhead = fixed + per_video * v + per_audio * a."""
    # Normal equations of the 3x3 system, solved by Cramer's rule.
    s = [[0.0] * 3 for _ in range(3)]
    t = [0.0] * 3
    for video, audio, overhead in rows:
        x = (1.0, video, audio)
        for i in range(3):
            t[i] += x[i] * overhead
            for j in range(3):
                s[i][j] += x[i] * x[j]

    def det(m):
        return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))

    whole = det(s)
    result = []
    for k in range(3):
        m = [row[:] for row in s]
        for i in range(3):
            m[i][k] = t[i]
        result.append(det(m) / whole)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", help="keep the files in this folder")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        folder = arguments.keep or scratch
        os.makedirs(folder, exist_ok=True)
        print("| muxer | file | video packets | audio packets | overhead bytes |")
        print("|---|---|---|---|---|")
        results = {}
        for name, muxer, extension, audio_codec in MUXERS:
            rows = []
            for length in LENGTHS:
                for tracks in (0, 1, 2):
                    target = make(folder, name, muxer, extension, length, tracks, audio_codec)
                    video, audio, payload = packets(target)
                    overhead = os.path.getsize(target) - payload
                    rows.append((video, audio, overhead))
                    print(f"| {name} | {length} s, {tracks} audio | {video} | {audio} | {overhead} |")
            results[name] = (fit(rows), rows)
        print()
        print("| muxer | fixed bytes | per video packet | per audio packet | worst misfit |")
        print("|---|---|---|---|---|")
        for name, ((fixed, per_video, per_audio), rows) in results.items():
            worst = max(abs(overhead - (fixed + per_video * v + per_audio * a))
                        for v, a, overhead in rows)
            print(f"| {name} | {fixed:.0f} | {per_video:.2f} | {per_audio:.2f} | {worst:.0f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
