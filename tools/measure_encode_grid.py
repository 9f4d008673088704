#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Runs tovrate-calc --encode over a grid of film-like films and containers.

Makes film-like sources (tools/film_like.py's scenes, MPEG-2 at about a
DVD's bitrate) of 60 s and 300 s, at 640x352 and 25 frames/s or 720x400
and 23.976 frames/s, each with one or two soundtracks (AAC, MP3, AC3 from
pink noise and sines), and encodes each with tovrate-calc --encode --json
in every container (AVI, MKV by ffmpeg, MKV by mkvmerge, MP4) at x264's
medium preset, some at slow, and onto two discs. The targets give some
0.2 bits a pixel, as a film on a CD has. Writes a CSV of film, length,
frame rate, audio, container and muxer, preset, discs, target, tries,
each file's size and fill, and whether every file fits; prints a Markdown
summary (the tries and the fills of each container, each two-disc case's
parts), and on stderr the cases that miss: over a target or a disc, more
than three tries, under 99.5 % of the target with every disc but the
last counted full (as the encode counts it), or a disc but the last under
99 %.

Too slow for the tests (some tens of minutes on eight threads):

    tools/measure_encode_grid.py --calc build/bin/tovrate-calc \\
        --work /tmp/encode-grid --csv docs/encode_grid.csv [--threads 8]

Each case's JSON stays in --work/results, and a case whose result is there
is not encoded again (remove it to run it again), so a stopped run resumes.
"""

import argparse
import concurrent.futures
import csv
import fcntl
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import film_like  # noqa: E402

PICTURES = {"A": ("640x352", "25"), "B": ("720x400", "24000/1001")}
# Each soundtrack: codec, bitrate, the signal.
SOUNDS = {
    "aac128": ("aac", "128k", "pink"),
    "aac160": ("aac", "160k", "pink"),
    "mp3128": ("libmp3lame", "128k", "pink"),
    "mp3160": ("libmp3lame", "160k", "pink"),
    "ac3192": ("ac3", "192k", "sines"),
    "ac3384": ("ac3", "384k", "pink"),
}
# The soundtracks a container gets: one track, two tracks.
AUDIO = {
    "avi": (("mp3160",), ("mp3128", "ac3192")),
    "mkv-ffmpeg": (("ac3384",), ("aac128", "ac3192")),
    "mkv-mkvmerge": (("aac160",), ("aac128", "mp3128")),
    "mp4": (("aac128",), ("aac128", "ac3192")),
}
CONTAINERS = {
    "avi": (["--container", "avi"], ".avi"),
    "mkv-ffmpeg": (["--container", "mkv"], ".mkv"),
    "mkv-mkvmerge": (["--container", "mkv", "--muxer", "mkvmerge"], ".mkv"),
    "mp4": (["--container", "mp4"], ".mp4"),
}
# kbit/s of video that gives about 0.2 bits a pixel.
VIDEO_KBPS = {"A": 1100, "B": 1350}
THREADS_PER_CASE = 2


def log(text):
    print(text, file=sys.stderr, flush=True)


def run(command):
    log("+ " + " ".join(command)[:160])
    subprocess.run(["nice", "-n", "10", *command], check=True, stdin=subprocess.DEVNULL,
                   capture_output=True)


def ffmpeg():
    return ["ffmpeg", "-nostdin", "-hide_banner", "-v", "error", "-y"]


def make_if_missing(path, make):
    if os.path.exists(path):
        return path
    stem, extension = os.path.splitext(path)
    partial = f"{stem}.partial{extension}"
    make(partial)
    os.replace(partial, path)
    return path


def make_video(work, length, picture):
    size, fps = PICTURES[picture]
    path = os.path.join(work, f"video-{length}-{picture}.mkv")
    return make_if_missing(path, lambda out: run(
        ffmpeg() + ["-f", "lavfi", "-i", film_like.graph(length, size, fps, seed=length),
                    "-c:v", "mpeg2video", "-b:v", "6M", "-maxrate", "9M", "-bufsize", "1835k",
                    "-g", "12", "-bf", "2", "-threads", "2", out]))


def make_sound(work, length, sound):
    codec, bitrate, signal = SOUNDS[sound]
    path = os.path.join(work, f"sound-{length}-{sound}.mka")
    if signal == "pink":
        graph = ("anoisesrc=r=48000:c=pink:a=0.25:seed=3[n];sine=f=440:r=48000[a];"
                 "sine=f=1250:r=48000[b];[n][a][b]amix=inputs=3,aformat=channel_layouts=stereo")
    else:
        graph = ("sine=f=330:r=48000[a];sine=f=1870:r=48000[b];[a][b]amerge=inputs=2,"
                 "aformat=channel_layouts=stereo")
    return make_if_missing(path, lambda out: run(
        ffmpeg() + ["-f", "lavfi", "-i", graph, "-t", str(length), "-c:a", codec, "-b:a",
                    bitrate, out]))


def make_film(work, length, picture, sounds):
    path = os.path.join(work, f"film-{length}-{picture}-{'+'.join(sounds)}.mkv")
    video = make_video(work, length, picture)
    tracks = [make_sound(work, length, sound) for sound in sounds]
    command = ffmpeg() + ["-i", video]
    for track in tracks:
        command += ["-i", track]
    command += ["-map", "0:v"]
    for i in range(len(tracks)):
        command += ["-map", f"{i + 1}:a"]
    return make_if_missing(path, lambda out: run(command + ["-c", "copy", out]))


def cases():
    """name, length, picture, container, sounds, preset, discs, extra x264 options."""
    grid = []
    for length in (300, 60):
        for index, container in enumerate(CONTAINERS):
            # Each container sees both pictures across the two lengths.
            picture = "AB"[(index + (length == 300)) % 2]
            for sounds in AUDIO[container]:
                grid.append((length, picture, container, sounds, "medium", 1, ""))
    for index, container in enumerate(CONTAINERS):
        picture = "AB"[index % 2]
        grid.append((60, picture, container, AUDIO[container][index % 2], "slow", 1, ""))
    grid.append((300, "A", "mp4", AUDIO["mp4"][1], "slow", 1, ""))
    # Two discs of a 300 s film: a group of pictures of 14 frames is the
    # share of a disc that x264's 250 frames are of a 90-minute film on two
    # CDs; one case keeps x264's own.
    for index, container in enumerate(CONTAINERS):
        for tracks, picture in ((1, index), (1, index + 1), (0, index)):
            grid.append((300, "AB"[picture % 2], container, AUDIO[container][tracks], "medium", 2,
                         "-g 14"))
    grid.append((300, "A", "mkv-ffmpeg", AUDIO["mkv-ffmpeg"][0], "medium", 2, ""))
    named = []
    for length, picture, container, sounds, preset, discs, extra in grid:
        name = (f"{length}s-{picture}-{container}-{'+'.join(sounds)}-{preset}-{discs}d"
                + ("-g14" if extra else ""))
        named.append((name, length, picture, container, sounds, preset, discs, extra))
    return named


def target_bytes(length, picture, sounds, discs):
    """The whole target: video at VIDEO_KBPS and the tracks' bitrates."""
    audio_kbps = sum(int(SOUNDS[sound][1].rstrip("k")) for sound in sounds)
    return (VIDEO_KBPS[picture] + audio_kbps) * 1000 * length // 8 // discs * discs


def encode(calc, work, case):
    name, length, picture, container, sounds, preset, discs, extra = case
    result_path = os.path.join(work, "results", name + ".json")
    if os.path.exists(result_path):
        with open(result_path, encoding="utf-8") as file:
            return case, json.load(file)
    film = make_film(work, length, picture, sounds)
    options, extension = CONTAINERS[container]
    folder = os.path.join(work, "out", name)
    os.makedirs(folder, exist_ok=True)
    per_disc = target_bytes(length, picture, sounds, discs) // discs
    command = ["nice", "-n", "10", calc, "--size", f"{per_disc}B", "--discs", str(discs),
               "--source", film, *options, "--preset", preset, "--encode",
               os.path.join(folder, "film" + extension), "-y", "--encoder-options",
               f"-threads {THREADS_PER_CASE} {extra}".strip(), "--json"]
    log("+ " + " ".join(command))
    out = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    result = {"status": out.returncode, "stderr": out.stderr[-2000:], "per_disc": per_disc,
              "checks": [line for line in lines if line.get("event") == "check"],
              "last": lines[-1] if lines else None}
    os.makedirs(os.path.dirname(result_path), exist_ok=True)
    with open(result_path, "w", encoding="utf-8") as file:
        json.dump(result, file)
    # The films made are not kept: only what the check said of them.
    for made in os.listdir(folder):
        os.remove(os.path.join(folder, made))
    log(f"done {name}: status {out.returncode}")
    return case, result


def row(case, result):
    name, length, picture, container, sounds, preset, discs, _ = case
    size, fps = PICTURES[picture]
    last = result["last"] or {}
    check = last.get("check") or {}
    files = check.get("files") or []
    sizes = [f["size_bytes"] for f in files]
    fills = [100 * f["size_bytes"] / result["per_disc"] for f in files]
    fits = result["status"] == 0 and bool(files) and all(f["fits"] for f in files)
    first = result["checks"][0] if result["checks"] else None
    # The first try's video payload against its bitrate over the film's length.
    seconds = last.get("length_s") or length
    made = (f"{800 * first['video_payload_bytes'] / (first['bitrate_kbps'] * 1000 * seconds):.2f}"
            if first else "")
    total = sum(sizes) / (result["per_disc"] * discs) * 100 if sizes else 0
    misses = []
    if not fits:
        misses.append(f"status {result['status']}" if result["status"] else "over")
    if len(result["checks"]) > 3:
        misses.append("more than three tries")
    # As the encode counts it: every disc but the last full.
    counted = ((discs - 1) * 100 + fills[-1]) / discs if fills else 0
    if counted < 99.5:
        misses.append("under 99.5 %")
    if any(fill < 99 for fill in fills[:-1]):
        misses.append("a disc but the last under 99 %")
    return {
        "case": name, "film": f"film-like {size}", "length_s": length,
        "fps": {"25": "25", "24000/1001": "23.976"}[fps],
        "audio": " + ".join(f"{SOUNDS[s][0].replace('libmp3lame', 'mp3')} {SOUNDS[s][1]}"
                            for s in sounds),
        "container": container, "preset": preset, "discs": discs,
        "target_bytes": result["per_disc"] * discs, "tries": len(result["checks"]),
        "first_try_kbps": first["bitrate_kbps"] if first else "",
        "first_video_made_percent": made,
        "file_bytes": " ".join(map(str, sizes)),
        "fill_percent": " ".join(f"{fill:.2f}" for fill in fills),
        "total_fill_percent": f"{total:.2f}", "counted_fill_percent": f"{counted:.2f}",
        "fits": "yes" if fits else "no",
        "miss": "; ".join(misses),
    }


def summary(rows):
    """A Markdown table: one line a container of the one-disc cases, one a
    two-disc case."""
    lines = ["| container | cases | tries (cases) | lowest fill | highest fill |",
             "|---|---|---|---|---|"]
    for container in CONTAINERS:
        mine = [r for r in rows if r["container"] == container and r["discs"] == 1]
        if not mine:
            continue
        tries = sorted({r["tries"] for r in mine})
        counts = ", ".join(f"{t}: {sum(r['tries'] == t for r in mine)}" for t in tries)
        fills = [float(r["total_fill_percent"]) for r in mine]
        lines.append(f"| {container} | {len(mine)} | {counts} | {min(fills):.2f} % | "
                     f"{max(fills):.2f} % |")
    lines += ["", "| two discs | tries | each part's fill | in all | counted |",
              "|---|---|---|---|---|"]
    for r in rows:
        if r["discs"] > 1:
            parts = ", ".join(f"{fill} %" for fill in r["fill_percent"].split())
            lines.append(f"| {r['case']} | {r['tries']} | {parts} | {r['total_fill_percent']} % | "
                         f"{r['counted_fill_percent']} % |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--calc", required=True)
    parser.add_argument("--work", required=True, help="the folder of the films (kept)")
    parser.add_argument("--csv", required=True)
    parser.add_argument("--threads", type=int, default=8, help="threads of all encodes together")
    parser.add_argument("--only", default="", help="run only the cases whose name holds this")
    arguments = parser.parse_args()
    calc = os.path.abspath(arguments.calc)
    os.makedirs(arguments.work, exist_ok=True)
    # Two runs in one --work would remove each other's files.
    lock = open(os.path.join(arguments.work, "lock"), "w", encoding="utf-8")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        sys.exit(f"{arguments.work} is in use by another run")
    grid = [case for case in cases() if arguments.only in case[0]]
    workers = max(1, arguments.threads // THREADS_PER_CASE)
    # The sources first, each once (the soundtracks are shared).
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        videos = {(c[1], c[2]) for c in grid}
        list(pool.map(lambda v: make_video(arguments.work, *v), sorted(videos)))
        sounds = {(c[1], s) for c in grid for s in c[4]}
        list(pool.map(lambda s: make_sound(arguments.work, *s), sorted(sounds)))
        films = {(c[1], c[2], c[4]) for c in grid}
        list(pool.map(lambda f: make_film(arguments.work, *f), sorted(films)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        done = list(pool.map(lambda case: encode(calc, arguments.work, case), grid))
    rows = [row(case, result) for case, result in done]
    with open(arguments.csv, "w", newline="", encoding="utf-8") as file:
        writer = csv.DictWriter(file, fieldnames=list(rows[0]))
        writer.writeheader()
        writer.writerows(rows)
    print(summary(rows))
    missed = [r for r in rows if r["miss"]]
    for r in missed:
        log(f"MISS {r['case']}: {r['miss']} (tries {r['tries']}, fill {r['fill_percent']})")
    log(f"{len(rows)} cases, {len(missed)} missed")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
