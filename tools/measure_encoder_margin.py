#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Measures how far encoders land from the bitrate they are asked for.

Video: every encoder of the grid encodes films that lavfi generates (noise,
testsrc2, a zooming mandelbrot, life, cellauto, testsrc2 blended with
mandelbrot plus grain and a slight blur, and film: scenes of fast sources
cut together, tools/film_like.py, fast enough for long films) in two passes at bitrates of low
to high bits per pixel, and each row is the video payload (the packets'
sizes by ffprobe) divided by the bytes asked (bitrate x length / 8). The
constants in plan/encoder_margin.cpp are the worst of these per encoder and
length band, rounded up.

Audio (--audio): FFmpeg's audio encoders at 96, 128 and 192 kbit/s on pink
noise and two sines: the bytes of the packets made divided by the bytes
asked.

Rows go to --results as CSV while they are made; a case already there is
not made again, so a run can be stopped and resumed, and the summary
(--summary, and at the end of every run) is made from the file. Needs
Debian's ffmpeg and ffprobe.

    tools/measure_encoder_margin.py [--results FILE] [--encoders x264:medium,...]
        [--kinds mixed,...] [--lengths 30,60] [--bpp 0.05,0.1] [--frame-size 640x352]
        [--jobs 6] [--threads 1] [--audio] [--summary] [--json]
"""

import argparse
import concurrent.futures
import csv
import json
import os
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import film_like  # noqa: E402

FPS = 25
AUDIO_RATE = 48000

# The video encoders, each "name:preset". SVT-AV1 through ffmpeg 5.1 takes
# no two-pass statistics (its -pass writes an empty log), so it runs its
# one-pass VBR: the figure shows what a plan for it could hold.
VIDEO_ENCODERS = ("x264:veryfast", "x264:medium", "x264:slow", "x265:medium", "vp9:good",
                  "svt-av1:8")
KINDS = ("noise", "testsrc2", "mandelbrot", "life", "cellauto", "mixed", "film")
LENGTHS = (30, 60, 300)
BITS_PER_PIXEL = (0.04, 0.1, 0.2)
AUDIO_CODECS = ("aac", "libmp3lame", "ac3", "libopus", "mp2", "eac3")
AUDIO_KBPS = (96, 128, 192)
AUDIO_LENGTHS = (60, 300)

FIELDS = ("encoder", "preset", "passes", "kind", "length_s", "frame_size", "bpp", "kbps",
          "asked_bytes", "made_bytes", "ratio")


def source(kind, size, length=None):
    """The lavfi graph of a film of `kind` (film needs its length in seconds);
    every one the same on every run."""
    if kind == "film":
        return film_like.graph(length, size, FPS)
    rate = f"s={size}:r={FPS}"
    graphs = {
        "noise": f"color=c=gray:{rate},noise=alls=60:allf=t+u:all_seed=7",
        "testsrc2": f"testsrc2={rate}",
        "mandelbrot": f"mandelbrot={rate}",
        "life": f"life={rate}:seed=11:mold=10:ratio=0.1:life_color=#00ff00:death_color=#c83232",
        "cellauto": f"cellauto={rate}:rule=30:seed=13:scroll=1",
        "mixed": (f"testsrc2={rate}[a];mandelbrot={rate}[b];[a][b]blend=all_mode=average,"
                  "noise=alls=8:allf=t:all_seed=5,gblur=sigma=0.7"),
    }
    return graphs[kind] + ",format=yuv420p"


def video_arguments(encoder, preset, threads, log, number):
    """The ffmpeg arguments of pass `number` (0: the only one)."""
    if encoder == "x264":
        arguments = ["-c:v", "libx264", "-preset", preset, "-threads", str(threads)]
        return arguments + (["-pass", str(number), "-passlogfile", log] if number else [])
    if encoder == "x265":
        params = f"log-level=error:pools={threads}:frame-threads=1"
        if number:
            params += f":pass={number}:stats={log}"
        return ["-c:v", "libx265", "-preset", preset, "-x265-params", params]
    if encoder == "vp9":
        arguments = ["-c:v", "libvpx-vp9", "-deadline", preset, "-cpu-used", "4", "-row-mt", "0",
                     "-threads", str(threads)]
        return arguments + (["-pass", str(number), "-passlogfile", log] if number else [])
    if encoder == "svt-av1":
        return ["-c:v", "libsvtav1", "-preset", preset, "-svtav1-params", f"lp={threads}"]
    raise ValueError(encoder)


def passes_of(encoder):
    return 1 if encoder == "svt-av1" else 2


def run(command):
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def payload(path, stream):
    """The sum of the payloads of `stream`'s packets (ffprobe)."""
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", stream, "-show_entries",
                          "packet=size", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    # A packet with side data (an audio packet's samples to skip) has more
    # fields after its size.
    return sum(int(line.split(",")[0]) for line in out.split() if line)


def ffmpeg():
    return ["nice", "-n", "5", "ffmpeg", "-nostdin", "-y", "-v", "error", "-nostats"]


def measure_video(case, threads, folder):
    encoder, preset, kind, length, size, bpp = case
    width, height = (int(part) for part in size.split("x"))
    kbps = round(bpp * width * height * FPS / 1000)
    stem = os.path.join(folder, f"{encoder}-{preset}-{kind}-{length}-{size}-{bpp}")
    log = stem + ".log"
    film = stem + ".mkv"
    common = ["-f", "lavfi", "-i", source(kind, size, length), "-t", str(length), "-an",
              "-b:v", f"{kbps}k"]
    try:
        if passes_of(encoder) == 2:
            run(ffmpeg() + common + video_arguments(encoder, preset, threads, log, 1) +
                ["-f", "null", "-"])
            run(ffmpeg() + common + video_arguments(encoder, preset, threads, log, 2) +
                ["-f", "matroska", film])
        else:
            run(ffmpeg() + common + video_arguments(encoder, preset, threads, log, 0) +
                ["-f", "matroska", film])
        made = payload(film, "v:0")
    finally:
        for name in os.listdir(folder):
            if name.startswith(os.path.basename(stem)):
                os.remove(os.path.join(folder, name))
    asked = kbps * 1000 * length // 8
    return {"encoder": encoder, "preset": preset, "passes": passes_of(encoder), "kind": kind,
            "length_s": length, "frame_size": size, "bpp": bpp, "kbps": kbps,
            "asked_bytes": asked, "made_bytes": made, "ratio": f"{made / asked:.5f}"}


def measure_audio(case, threads, folder):
    codec, kbps, length = case
    path = os.path.join(folder, f"{codec}-{kbps}-{length}.mka")
    graph = (f"anoisesrc=r={AUDIO_RATE}:c=pink:a=0.25:seed=3[n];"
             f"sine=f=440:r={AUDIO_RATE}[a];sine=f=1250:r={AUDIO_RATE}[b];"
             "[n][a][b]amix=inputs=3,aformat=channel_layouts=stereo")
    try:
        run(ffmpeg() + ["-f", "lavfi", "-i", graph, "-t", str(length), "-c:a", codec, "-b:a",
                        f"{kbps}k", "-threads", str(threads), "-f", "matroska", path])
        made = payload(path, "a:0")
    finally:
        if os.path.exists(path):
            os.remove(path)
    asked = kbps * 1000 * length // 8
    return {"encoder": codec, "preset": "", "passes": 1, "kind": "pink+sines",
            "length_s": length, "frame_size": "", "bpp": "", "kbps": kbps, "asked_bytes": asked,
            "made_bytes": made, "ratio": f"{made / asked:.5f}"}


def key_of(row):
    return (row["encoder"], row["preset"], row["kind"], str(row["length_s"]),
            row["frame_size"], str(row["bpp"]), str(row["kbps"]))


def read_results(path):
    if not path or not os.path.exists(path):
        return []
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.DictReader(file))


def overshoot(ratio):
    return (float(ratio) - 1) * 100


# A rule-30 automaton scrolled a line a frame: no camera makes such a
# picture, and x264's first pass predicts it so badly (-50 % to +18 %) that
# no margin holds it. Its rows are shown, and kept out of the worst.
APART = ("cellauto",)


def print_summary(rows, out):
    """The rows, then the worst overshoot per encoder, preset and length."""
    print("| encoder | preset | passes | kind | length (s) | frame | bpp | kbit/s | made ÷ asked |",
          file=out)
    print("|---|---|---|---|---|---|---|---|---|", file=out)
    for row in rows:
        print(f"| {row['encoder']} | {row['preset']} | {row['passes']} | {row['kind']} | "
              f"{row['length_s']} | {row['frame_size']} | {row['bpp']} | {row['kbps']} | "
              f"{row['ratio']} |", file=out)
    worst = {}
    for row in rows:
        key = (row["encoder"], row["preset"], int(row["length_s"]))
        low, high, kept, count = worst.get(key, (float("inf"), float("-inf"), float("-inf"), 0))
        value = overshoot(row["ratio"])
        if row["kind"] not in APART:
            kept = max(kept, value)
        worst[key] = (min(low, value), max(high, value), kept, count + 1)
    print(file=out)
    print("| encoder | preset | length (s) | cases | least | worst | worst but "
          f"{', '.join(APART)} |", file=out)
    print("|---|---|---|---|---|---|---|", file=out)
    for (encoder, preset, length), (low, high, kept, count) in sorted(worst.items()):
        print(f"| {encoder} | {preset} | {length} | {count} | {low:+.2f} % | {high:+.2f} % | "
              f"{kept:+.2f} % |", file=out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--results", help="the CSV file the rows go to (and are resumed from)")
    parser.add_argument("--encoders", default=",".join(VIDEO_ENCODERS),
                        help="encoder:preset, comma-separated")
    parser.add_argument("--kinds", default=",".join(KINDS))
    parser.add_argument("--lengths", default=",".join(str(n) for n in LENGTHS))
    parser.add_argument("--bpp", default=",".join(str(n) for n in BITS_PER_PIXEL))
    parser.add_argument("--frame-size", default="640x352", help="WxH, comma-separated")
    parser.add_argument("--jobs", type=int, default=6, help="encodes at the same time")
    parser.add_argument("--threads", type=int, default=1, help="threads of each encode")
    parser.add_argument("--audio", action="store_true", help="measure the audio encoders")
    parser.add_argument("--summary", action="store_true",
                        help="only print the summary of --results")
    parser.add_argument("--json", action="store_true",
                        help="print this run's rows as one JSON list instead of the summary")
    arguments = parser.parse_args()

    done = read_results(arguments.results)
    if arguments.summary:
        print_summary(done, sys.stdout)
        return 0
    if arguments.audio:
        cases = [(codec, kbps, length) for length in AUDIO_LENGTHS for codec in AUDIO_CODECS
                 for kbps in AUDIO_KBPS]
        measure = measure_audio
        keys = [(codec, "", "pink+sines", str(length), "", "", str(kbps))
                for codec, kbps, length in cases]
    else:
        cases = [(encoder, preset, kind, length, size, bpp)
                 for length in (int(n) for n in arguments.lengths.split(","))
                 for encoder, preset in (e.split(":") for e in arguments.encoders.split(","))
                 for size in arguments.frame_size.split(",")
                 for kind in arguments.kinds.split(",")
                 for bpp in (float(n) for n in arguments.bpp.split(","))]
        measure = measure_video
        keys = [(e, p, k, str(n), s, str(b), str(round(b * pixels(s) * FPS / 1000)))
                for e, p, k, n, s, b in cases]
    known = {key_of(row) for row in done}
    todo = [case for case, key in zip(cases, keys) if key not in known]

    lock = threading.Lock()
    made = []
    writer = None
    results_file = None
    if arguments.results:
        fresh = not os.path.exists(arguments.results) or os.path.getsize(arguments.results) == 0
        results_file = open(arguments.results, "a", newline="", encoding="utf-8")
        writer = csv.DictWriter(results_file, fieldnames=FIELDS)
        if fresh:
            writer.writeheader()
            results_file.flush()
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
            futures = {pool.submit(measure, case, arguments.threads, folder): case
                       for case in todo}
            for future in concurrent.futures.as_completed(futures):
                try:
                    row = future.result()
                except subprocess.CalledProcessError as error:
                    failed += 1
                    print(f"failed: {futures[future]}: {error.stderr.decode()[-300:]}",
                          file=sys.stderr)
                    continue
                with lock:
                    made.append(row)
                    if writer:
                        writer.writerow(row)
                        results_file.flush()
                print(",".join(str(row[field]) for field in FIELDS), file=sys.stderr)
    if results_file:
        results_file.close()
    if arguments.json:
        print(json.dumps(made))
    else:
        print_summary(read_results(arguments.results) if arguments.results else made, sys.stdout)
    return 1 if failed else 0


def pixels(size):
    width, height = (int(part) for part in size.split("x"))
    return width * height


if __name__ == "__main__":
    sys.exit(main())
