#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""Measures what each muxer adds to the packets it stores.

A film's overhead is its size less the sum of its packets' payloads
(ffprobe). The clips are a moving test picture with grain, on which x264
makes B-frames as it does on films (noise alone gets none, and MP4 then
has no composition offsets), encoded with ffmpeg straight into the
container, as an encode would; mkvmerge muxes ffmpeg's Matroska.

The plan (plan/container.cpp, plan/overhead_model.cpp) has two kinds of
parts. Those the formats fix are counted as the muxers write them: MP4's
chunk tables (4 bytes a chunk, 8 past 4 GiB, 12 an entry of samples a
chunk) follow the interleaving of the tracks by time, so the packet rates;
AVI's index past 1 GiB (an 8-byte OpenDML entry for every chunk, the
16-byte idx1 entries only for the first GiB) and the empty chunk that
ffmpeg's stream copy into AVI writes after each frame. `planned()` below
states them as the plan computes them. The rest is measured:

- base: clips of two lengths with no audio, one and two tracks (MP3 in
  AVI, AAC elsewhere). Between the two lengths the fixed part cancels:
  the films without audio give the bytes a video packet, those with audio
  the bytes an audio packet (the larger of one and two tracks); what the
  slopes leave of each film gives the part a track (AVI's index of a
  stream, MP4's track box) and the fixed part (the headers).
- grid: the same at other frame rates, bitrates, without B-frames, other
  audio codecs, three and four tracks, mkvmerge without lacing, MP4 with
  +faststart and AVI by stream copy; every cell beside a twin without
  audio for its bytes a video packet. A subtitle track (SRT in Matroska,
  mov_text in MP4) is measured against the same film without it: what it
  takes beyond its SRT file's bytes is a share of them (from two lengths)
  and a part for the track (its headers).

The plan keeps, for each muxer, the largest bytes a video packet and an
audio packet of base and grid, each rounded up to the next whole byte (from
a tenth of a byte above a whole one) and one more; the part a track
rounded up to whole 256 bytes in AVI and MP4 (a Matroska track's few bytes
stay in the fixed part); the fixed part rounded up to whole 4 KiB and
16 KiB more; a subtitle track's part rounded up to whole 256 bytes and its
share to the next whole percent and one more. The clips are the same on
every run (seeded grain and noise, x264 on two threads). Needs ffmpeg,
ffprobe and mkvmerge (Debian's ffmpeg and mkvtoolnix).

    tools/measure_container_overhead.py [--keep DIR] [--jobs N] [--big]

--big also stream-copies an AVI past 1 GiB (1.2 GB of disk) and checks the
plan's index by size on it.
"""

import argparse
import dataclasses
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction

LENGTHS = (20, 60)
SIZE = "192x144"
AUDIO_RATE = 48000
# A test picture that moves, with grain: x264 makes B-frames of it.
VIDEO = "testsrc2=s={size}:r={fps},noise=alls=8:allf=t,format=yuv420p"
# x264's bits depend on its threads: two, whatever the machine's cores.
THREADS = ["-threads", "2"]

# ffmpeg's encoder (and its options) for each audio codec.
AUDIO_ENCODERS = {
    "aac": ["aac", "-b:a:{n}", "128k"],
    "ac3": ["ac3", "-b:a:{n}", "192k"],
    "dts": ["dca"],
    "flac": ["flac"],
    "mp3": ["libmp3lame", "-b:a:{n}", "128k"],
    "opus": ["libopus", "-b:a:{n}", "128k"],
    "pcm": ["pcm_s16le"],
}

# name: ffmpeg's format (or mkvmerge), extension, the base's audio codec,
# the audio codecs of the grid.
MUXERS = {
    "avi": ("avi", "avi", "mp3", ("ac3", "dts", "pcm")),
    "mkv-ffmpeg": ("matroska", "mkv", "aac", ("ac3", "dts", "flac", "mp3", "opus", "pcm")),
    "mkv-mkvmerge": ("mkvmerge", "mkv", "aac", ("ac3", "dts", "flac", "mp3", "opus", "pcm")),
    "mp4": ("mp4", "mp4", "aac", ("ac3", "dts", "flac", "mp3", "opus")),
}

# What the plan keeps of a measurement. A part a packet is most often a
# whole number of bytes that the films' ends and the clusters blur by a few
# hundredths: it is rounded up from a tenth of a byte above a whole one.
PACKET_TOLERANCE = Fraction(1, 10)
PACKET_MARGIN = 1
TRACK_STEP = 256
FIXED_STEP = 4096
FIXED_MARGIN = 16384
SHARE_MARGIN = 1  # percent
# The muxers whose part a track is kept apart from the fixed part.
TRACK_PARTS = ("avi", "mp4")

GIB = 1 << 30


@dataclasses.dataclass(frozen=True)
class Clip:
    """A film to measure: its muxer, length and what it holds."""
    muxer: str
    length: int
    audio: tuple = ()       # the codec of each audio track
    fps: str = "25"
    bitrate: str = "600k"
    b_frames: bool = True
    # "" straight from the encoder; "copy": AVI by stream copy of an MP4;
    # "nolacing": mkvmerge --disable-lacing; "faststart": MP4 +faststart;
    # "subtitles": with an SRT track, remuxed from the film without it.
    way: str = ""
    loops: int = 0          # AVI stream-copied this many times more (past 1 GiB)
    size: str = SIZE

    def name(self):
        parts = [self.muxer, str(self.length), "+".join(self.audio) or "none",
                 self.fps.replace("/", "_"), self.bitrate, "b" if self.b_frames else "nob"]
        parts += [self.size] if self.size != SIZE else []
        parts += [part for part in (self.way, str(self.loops) if self.loops else "") if part]
        return "-".join(parts)

    def twin(self):
        """The same video without audio (nor subtitles): as the encoder
        wrote it, but for a stream copy into AVI."""
        return dataclasses.replace(self, audio=(), way="copy" if self.way == "copy" else "")


@dataclasses.dataclass
class Measured:
    path: str
    size: int
    video: int            # packets
    audio: list           # packets of each track
    payload: int          # of the video and audio packets
    # The bytes the plan counts by the format: MP4's chunk offsets and
    # samples-to-chunk entries, AVI's empty chunks (header and idx1 entry).
    structure: int
    subtitle_file: int = 0  # the SRT's bytes, for a clip with subtitles
    without_subtitles: int = 0  # the size of the same film without them
    subtitle_path: str = ""

    @property
    def overhead(self):
        """What the plan must cover beyond the video, the audio and the
        extra files: the container's bytes, and a subtitle track's beyond
        its SRT's."""
        return self.size - self.payload - self.subtitle_file


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def frame_rate(fps):
    numerator, _, denominator = fps.partition("/")
    return Fraction(int(numerator), int(denominator or 1))


def audio_inputs(codecs):
    """ffmpeg's inputs and options for one pink-noise track a codec."""
    inputs, options = [], []
    for number, codec in enumerate(codecs):
        inputs += ["-f", "lavfi", "-i",
                   f"anoisesrc=r={AUDIO_RATE}:a=0.{number + 2}:c=pink:seed={number + 3}"]
        encoder, *more = AUDIO_ENCODERS[codec]
        options += [f"-c:a:{number}", encoder, *[part.format(n=number) for part in more]]
    if codecs:
        options += ["-ac", "2", "-strict", "-2"]
    return inputs, options


def encode(path, clip, muxer, extra=()):
    """x264 video and the clip's audio tracks in ffmpeg's `muxer`."""
    inputs, audio = audio_inputs(clip.audio)
    command = ["ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
               VIDEO.format(size=clip.size, fps=clip.fps), *inputs, "-map", "0:v"]
    command += [option for number in range(len(clip.audio))
                for option in ("-map", f"{number + 1}:a")]
    command += ["-t", str(clip.length), "-c:v", "libx264", "-preset", "veryfast",
                "-b:v", clip.bitrate, *THREADS, *(() if clip.b_frames else ("-bf", "0")),
                *audio, *extra, "-f", muxer, path]
    run(command)


def subtitles(path, length):
    """An SRT over `length` seconds: a line every 1.5 s for 1 s, some of
    one word, some of two lines, as films have them, in whole rounds of
    the five lines (so that what a line costs on average is the same at
    every length)."""
    lines = ("Yes.", "Where were you last night?", "I told you: at the station, waiting.",
             "No!", "Then who was it?\nSomebody who knew the way.")
    with open(path, "w", encoding="utf-8") as srt:
        for number in range(int(length / 1.5) // len(lines) * len(lines)):
            start, end = number * 1.5, number * 1.5 + 1

            def stamp(seconds):
                return (f"{int(seconds // 3600):02}:{int(seconds // 60 % 60):02}:"
                        f"{int(seconds % 60):02},{round(seconds % 1 * 1000):03}")
            srt.write(f"{number + 1}\n{stamp(start)} --> {stamp(end)}\n"
                      f"{lines[number % len(lines)]}\n\n")
    return os.path.getsize(path)


def make(folder, clip):
    """Makes the clip's file; (its path, the SRT's bytes, the size of the
    film without the subtitles, the SRT's path)."""
    format_, extension, _, _ = MUXERS[clip.muxer]
    target = os.path.join(folder, f"{clip.name()}.{extension}")
    scratch = os.path.join(folder, f"{clip.name()}.source")
    if clip.way == "subtitles":
        srt = f"{scratch}.srt"
        srt_bytes = subtitles(srt, clip.length)
        # The film without subtitles, in a folder of its own: the same clip
        # may be made beside it at the same time.
        alone = f"{scratch}.plain"
        os.makedirs(alone, exist_ok=True)
        source, *_ = make(alone, dataclasses.replace(clip, way=""))
        without = f"{scratch}.without.{extension}"
        if format_ == "mkvmerge":
            run(["mkvmerge", "-q", "-o", without, source])
            run(["mkvmerge", "-q", "-o", target, source, srt])
        else:
            codec = "mov_text" if format_ == "mp4" else "srt"
            remux = ["ffmpeg", "-nostdin", "-y", "-v", "error", "-i", source]
            run([*remux, "-map", "0", "-c", "copy", without])
            run([*remux, "-i", srt, "-map", "0", "-map", "1", "-c", "copy", "-c:s", codec,
                 target])
        return target, srt_bytes, os.path.getsize(without), srt
    if format_ == "mkvmerge":
        encode(f"{scratch}.mkv", clip, "matroska")
        run(["mkvmerge", "-q", *(["--disable-lacing"] if clip.way == "nolacing" else []),
             "-o", target, f"{scratch}.mkv"])
    elif clip.loops:
        # Lossless x264 of grain: many bytes a second, quickly copied on;
        # from an AVI (no empty chunks) or, for "copy", an MP4.
        source = f"{scratch}.{'mp4' if clip.way == 'copy' else 'avi'}"
        inputs, audio = audio_inputs(clip.audio)
        run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
             f"color=c=gray:s=640x360:r={clip.fps},noise=alls=60:allf=t+u:all_seed=7,"
             "format=yuv420p", *inputs, "-map", "0:v",
             *[option for n in range(len(clip.audio)) for option in ("-map", f"{n + 1}:a")],
             "-t", str(clip.length), "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0",
             *THREADS, *audio, source])
        run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-stream_loop", str(clip.loops), "-i",
             source, "-c", "copy", target])
        os.remove(source)
    elif clip.way == "copy":
        encode(f"{scratch}.mp4", clip, "mp4")
        run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-i", f"{scratch}.mp4", "-c", "copy",
             target])
    else:
        encode(target, clip, format_,
               ["-movflags", "+faststart"] if clip.way == "faststart" else [])
    return target, 0, 0, ""


def mp4_chunk_tables(path):
    """The bytes of every track's chunk offsets (stco, co64) and
    samples-to-chunk entries (stsc), without their boxes' headers."""
    total = 0
    boxes = {b"moov", b"trak", b"mdia", b"minf", b"stbl"}
    with open(path, "rb") as file:
        end = os.fstat(file.fileno()).st_size

        def walk(start, stop):
            nonlocal total
            position = start
            while position + 8 <= stop:
                file.seek(position)
                size, kind = struct.unpack(">I4s", file.read(8))
                header = 8
                if size == 1:
                    size, header = struct.unpack(">Q", file.read(8))[0], 16
                elif size == 0:
                    size = stop - position
                if kind in (b"stco", b"co64", b"stsc"):
                    file.seek(position + header + 4)
                    entries = struct.unpack(">I", file.read(4))[0]
                    total += entries * {b"stco": 4, b"co64": 8, b"stsc": 12}[kind]
                elif kind in boxes:
                    walk(position + header, position + size)
                position += size
        walk(0, end)
    return total


def avi_empty_chunks(path):
    """The chunks without payload that idx1 lists (none past 1 GiB)."""
    with open(path, "rb") as file:
        file.seek(12)
        while True:
            head = file.read(8)
            if len(head) < 8:
                return 0
            kind, size = struct.unpack("<4sI", head)
            if kind == b"idx1":
                entries = file.read(size)
                return sum(1 for offset in range(0, size, 16)
                           if struct.unpack_from("<I", entries, offset + 12)[0] == 0)
            file.seek(size + (size & 1), os.SEEK_CUR)


def measure(folder, clip):
    path, srt_bytes, without, srt = make(folder, clip)
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                          "stream=index,codec_type:packet=stream_index,size", "-of", "json",
                          path], check=True, capture_output=True, text=True).stdout
    listing = json.loads(out)
    kinds = {stream["index"]: stream["codec_type"] for stream in listing["streams"]}
    audio_streams = sorted(index for index, kind in kinds.items() if kind == "audio")
    counts = {index: 0 for index in kinds}
    payload = 0
    for packet in listing["packets"]:
        counts[packet["stream_index"]] += 1
        if kinds[packet["stream_index"]] != "subtitle":
            payload += int(packet["size"])
    video = sum(counts[index] for index, kind in kinds.items() if kind == "video")
    structure = 0
    if path.endswith(".mp4"):
        structure = mp4_chunk_tables(path)
    elif path.endswith(".avi") and not clip.loops:
        structure = 24 * avi_empty_chunks(path)
    return Measured(path, os.path.getsize(path), video, [counts[i] for i in audio_streams],
                    payload, structure, srt_bytes, without, srt)


def measure_all(folder, clips, jobs=6):
    """{clip: Measured}, `jobs` clips at a time."""
    clips = list(dict.fromkeys(clips))
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return dict(zip(clips, pool.map(lambda clip: measure(folder, clip), clips)))


# The clips.

def base_clips(muxer, lengths=LENGTHS):
    codec = MUXERS[muxer][2]
    return [Clip(muxer, length, (codec,) * tracks) for length in lengths for tracks in (0, 1, 2)]


def grid_cells(muxer):
    """The grid's cells of `muxer`: clips of the first length (the same
    at every length)."""
    _, _, codec, codecs = MUXERS[muxer]
    cells = [Clip(muxer, 0, (other,)) for other in codecs]
    cells += [Clip(muxer, 0, (codec,) * tracks) for tracks in (3, 4)]
    cells += [Clip(muxer, 0, (codec,), fps=fps) for fps in ("24000/1001", "30000/1001", "50")]
    cells += [Clip(muxer, 0, (codec,), bitrate="5000k"), Clip(muxer, 0, (codec,), b_frames=False)]
    if muxer == "avi":
        cells += [Clip(muxer, 0, (codec,), way="copy")]
    if muxer == "mkv-mkvmerge":
        cells += [Clip(muxer, 0, (other,), way="nolacing") for other in ("aac", "ac3", "mp3")]
    if muxer == "mp4":
        cells += [Clip(muxer, 0, ("aac", "ac3")), Clip(muxer, 0, (codec,), way="faststart"),
                  Clip(muxer, 0, (codec,), fps="30000/1001", bitrate="5000k")]
    if muxer != "avi":
        # What a subtitle track costs does not depend on the picture.
        cells += [Clip(muxer, 0, (codec,), way="subtitles", size="64x48")]
    return cells


# AVIs past 1 GiB: 4 s of lossless grain with MP3, stream-copied on to
# 1.04, 1.55 and 2.56 GiB; and from an MP4, with an empty chunk after each
# frame.
BIG_CLIPS = [Clip("avi", 4, ("mp3",), loops=loops) for loops in (30, 45, 75)]
BIG_CLIPS += [Clip("avi", 4, ("mp3",), way="copy", loops=30)]


def at(clip, length):
    return dataclasses.replace(clip, length=length)


def cell_clips(cell, lengths=LENGTHS):
    return [at(clip, length) for length in lengths for clip in (cell, cell.twin())]


# The fits.

def slope(rows, clip, lengths):
    """What the longer clip has more of: (video, audio, overhead - structure)."""
    short, long_ = (rows[at(clip, length)] for length in lengths)
    return (long_.video - short.video, sum(long_.audio) - sum(short.audio),
            long_.overhead - long_.structure - short.overhead + short.structure)


def cell_fit(rows, cell, lengths=LENGTHS):
    """(bytes a video packet, bytes an audio packet) of a cell, exact."""
    video, _, overhead = slope(rows, cell.twin(), lengths)
    per_video = Fraction(overhead, video)
    if not cell.audio or cell.way == "subtitles":
        return per_video, None
    video, audio, overhead = slope(rows, cell, lengths)
    return per_video, Fraction(overhead - per_video * video, audio)


def base_fit(rows, muxer, lengths=LENGTHS):
    """(fixed, a track, a video packet, an audio packet) of the base films."""
    codec = MUXERS[muxer][2]
    clips = {tracks: Clip(muxer, 0, (codec,) * tracks) for tracks in (0, 1, 2)}
    per_video, _ = cell_fit(rows, clips[1], lengths)
    per_audio = max(cell_fit(rows, clips[tracks], lengths)[1] for tracks in (1, 2))

    def rest(clip, length):
        measured = rows[at(clip, length)]
        return (measured.overhead - measured.structure - per_video * measured.video
                - per_audio * sum(measured.audio))
    per_track = 0
    if muxer in TRACK_PARTS:
        per_track = max((rest(clips[tracks], length) - rest(clips[0], length)) / tracks
                        for length in lengths for tracks in (1, 2))
    fixed = max(rest(clips[tracks], length) - per_track * tracks
                for length in lengths for tracks in (0, 1, 2))
    return fixed, per_track, per_video, per_audio


def subtitle_cost(measured):
    """What a subtitle track adds beyond its SRT's bytes."""
    return measured.size - measured.without_subtitles - measured.subtitle_file


def subtitle_fit(rows, cell, lengths):
    """(the part a subtitle track, its share of the SRT's bytes): the share
    from the difference of two lengths, the part the largest rest."""
    short, long_ = (rows[at(cell, length)] for length in lengths)
    share = Fraction(subtitle_cost(long_) - subtitle_cost(short),
                     long_.subtitle_file - short.subtitle_file)
    return max(subtitle_cost(m) - share * m.subtitle_file for m in (short, long_)), share


@dataclasses.dataclass(frozen=True)
class Kept:
    """A muxer's parts as the plan keeps them."""
    fixed: int
    track: int
    video: int
    audio: int
    extra_file: int
    extra_percent: int


def kept(fixed, track, per_video, per_audio, subtitles):
    extra_file, share = subtitles if subtitles else (0, None)
    return Kept(math.ceil(fixed / FIXED_STEP) * FIXED_STEP + FIXED_MARGIN,
                math.ceil(track / TRACK_STEP) * TRACK_STEP,
                math.ceil(per_video - PACKET_TOLERANCE) + PACKET_MARGIN,
                math.ceil(per_audio - PACKET_TOLERANCE) + PACKET_MARGIN,
                max(0, math.ceil(extra_file / TRACK_STEP) * TRACK_STEP),
                max(0, math.ceil(share * 100) + SHARE_MARGIN) if share is not None else 0)


def fit_muxer(rows, muxer, cells, lengths=LENGTHS, subtitle_lengths=LENGTHS):
    """(the measured parts: fixed, track, video, audio, (a subtitle track,
    its share) or None; {cell: its fit}) of a muxer over the base films and
    the grid's `cells`; the subtitle tracks' at `subtitle_lengths`, for
    what a subtitle costs differs a little between few and many of them."""
    fixed, track, per_video, per_audio = base_fit(rows, muxer, lengths)
    fits, subtitles = {}, None
    for cell in cells:
        if cell.way == "subtitles":
            fits[cell] = subtitle_fit(rows, cell, subtitle_lengths)
            subtitles = fits[cell] if subtitles is None else tuple(map(max, subtitles, fits[cell]))
            continue
        fits[cell] = cell_fit(rows, cell, lengths)
        per_video = max(per_video, fits[cell][0])
        if fits[cell][1] is not None:
            per_audio = max(per_audio, fits[cell][1])
    return (fixed, track, per_video, per_audio, subtitles), fits


# The plan, as plan/overhead_model.cpp computes it, for the films the
# tools and tests make.

def mp4_chunk_tables_planned(packets, file_bytes):
    """Bytes of the chunk tables the plan keeps for one file: per track
    [video, audio...] packets. A track's chunks are its runs of packets in
    the file, which ffmpeg interleaves by time: a track that another is at
    least as dense as has every packet a chunk; the densest track has a
    chunk for every packet of the others, at most, and as many entries of
    samples a chunk as its run lengths change, which with one other track
    follow one another regularly (two lengths, the rarer one alone)."""
    entry = 8 if file_bytes > 0xFFFFFFFF else 4
    total = 0
    for k, mine in enumerate(packets):
        others = [p for j, p in enumerate(packets) if j != k and p > 0]
        if mine <= 0:
            continue
        if not others:
            chunks = min(mine, file_bytes // (1 << 19) + 1)
            entries = chunks
        elif max(others) >= mine:
            chunks, entries = mine, min(mine, 3)
        else:
            chunks = min(mine, sum(others) + 1)
            if len(others) == 1:
                entries = 0
                for fewer in range(max(1, chunks - 4), chunks + 1):
                    run = mine // fewer
                    longer = mine - run * fewer
                    entries = max(entries, 2 * min(longer, fewer - longer) + 3)
            else:
                entries = 2 * (mine - max(1, max(others) - 4)) + 3
            entries = min(entries, chunks)
        total += entry * chunks + 12 * entries
    return total


def first_gib(chunks, file_bytes):
    """The chunks of a file past 1 GiB that fall in its first GiB (and keep
    an idx1 entry), its bytes spread evenly."""
    return min(chunks, -(-chunks * GIB // file_bytes))


def avi_index_planned(video, audio, file_bytes):
    """What AVI's index past 1 GiB, and the empty chunks of a stream copy,
    add to or take from the parts a packet (which hold a 16-byte idx1
    entry each) for one file."""
    chunks = video + sum(audio)
    if file_bytes <= GIB:
        return 24 * video  # an empty chunk after each frame: header and idx1 entry
    riffs = -(-file_bytes // GIB)
    streams = 1 + len(audio)
    return (8 * chunks - 16 * (chunks - first_gib(chunks, file_bytes))
            + 16 * video + 16 * first_gib(video, file_bytes)
            + (riffs - 1) * 24 + riffs * 32 * streams)


LAYOUT = {"avi": "riff", "mkv-ffmpeg": "matroska", "mkv-mkvmerge": "matroska", "mp4": "iso"}


def planned(muxer, parts, video, audio, file_bytes, extra_bytes=0, files=1):
    """The plan's overhead for a film of `video` and `audio` (a track
    each) packets in `files` files of `file_bytes` each, with one extra
    file of `extra_bytes` if any."""
    video = -(-video // files)
    audio = [-(-packets // files) for packets in audio]
    per_file = (parts.fixed + parts.track * len(audio) + parts.video * video
                + parts.audio * sum(audio))
    if LAYOUT[muxer] == "riff":
        per_file += avi_index_planned(video, audio, file_bytes)
    elif LAYOUT[muxer] == "iso":
        per_file += mp4_chunk_tables_planned([video, *audio], file_bytes)
    extra = (parts.extra_file + -(-extra_bytes * parts.extra_percent // 100)) if extra_bytes else 0
    return files * per_file + extra


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", help="keep the files in this folder")
    parser.add_argument("--jobs", type=int, default=6, help="clips made at once (6)")
    parser.add_argument("--big", action="store_true", help="an AVI past 1 GiB as well")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        folder = arguments.keep or scratch
        os.makedirs(folder, exist_ok=True)
        cells = {muxer: grid_cells(muxer) for muxer in MUXERS}
        clips = [clip for muxer in MUXERS for clip in base_clips(muxer)]
        clips += [clip for muxer in MUXERS for cell in cells[muxer] for clip in cell_clips(cell)]
        rows = measure_all(folder, clips, arguments.jobs)
        print("| muxer | film | video packets | audio packets | overhead | planned |")
        print("|---|---|---|---|---|---|")
        fits = {muxer: fit_muxer(rows, muxer, cells[muxer]) for muxer in MUXERS}
        keeps = {muxer: kept(*fits[muxer][0]) for muxer in MUXERS}
        short = []
        for clip, measured in rows.items():
            plan = planned(clip.muxer, keeps[clip.muxer], measured.video, measured.audio,
                           measured.size, measured.subtitle_file)
            if plan < measured.overhead:
                short.append(clip.name())
            print(f"| {clip.muxer} | {clip.name()} | {measured.video} | "
                  f"{'+'.join(map(str, measured.audio)) or 0} | {measured.overhead} | {plan} |")
        print()
        print("| muxer | cell | a video packet (or a subtitle track) | an audio packet (or the"
              " share of its SRT) |")
        print("|---|---|---|---|")
        for muxer, (_, cell_fits) in fits.items():
            for cell, fit in cell_fits.items():
                figures = " | ".join("-" if part is None else f"{float(part):.3f}" for part in fit)
                print(f"| {muxer} | {cell.name().split('-', 2)[-1]} | {figures} |")
        print()
        print("| muxer | fixed | a track | a video packet | an audio packet | a subtitle track "
              "| its share | kept |")
        print("|---|---|---|---|---|---|---|---|")
        for muxer, (parts, _) in fits.items():
            fixed, track, per_video, per_audio, subtitles = parts
            extra_file, share = subtitles or (0, 0)
            print(f"| {muxer} | {float(fixed):.0f} | {float(track):.0f} | {float(per_video):.2f}"
                  f" | {float(per_audio):.2f} | {float(extra_file):.0f} | {float(share):.3f} |"
                  f" {keeps[muxer]} |")
        if arguments.big:
            print("\n| AVI past 1 GiB | bytes | video packets | audio packets | overhead |"
                  " a packet | planned |")
            print("|---|---|---|---|---|---|---|")
            for clip in BIG_CLIPS:
                measured = measure(folder, clip)
                plan = planned("avi", keeps["avi"], measured.video, measured.audio,
                               measured.size)
                packets = measured.video + sum(measured.audio)
                print(f"| {clip.name()} | {measured.size} | {measured.video} | "
                      f"{sum(measured.audio)} | {measured.overhead} | "
                      f"{measured.overhead / packets:.2f} | {plan} |")
                if plan < measured.overhead:
                    short.append(clip.name())
                os.remove(measured.path)  # a GiB or more
        if short:
            print(f"\nthe plan is short on: {', '.join(short)}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
