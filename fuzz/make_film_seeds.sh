#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Writes the starting films of fuzz_film_reader's corpus: 0.2 s of 32x32
# video with 8 kHz sound in every container that the film reader opens (a
# few KB a film), and small damaged films like those the reader's tests
# write. Run by hand when they are to change; the corpus is committed, and
# also holds the mended findings, which this script leaves as they are.
#     fuzz/make_film_seeds.sh [FOLDER]   (default: fuzz/corpus/fuzz_film_reader)
set -eu
out=${1:-$(dirname "$0")/corpus/fuzz_film_reader}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ff() { ffmpeg -nostdin -v error -y "$@"; }
video="-f lavfi -i testsrc=d=0.2:s=32x32:r=25"
sound="-f lavfi -i sine=d=0.2:r=8000"
ff $video $sound -c:v mpeg4 -c:a mp3 "$out/film.avi"
ff $video $sound -c:v mpeg4 -c:a aac "$out/film.mkv"
ff $video $sound -c:v mpeg4 -c:a aac "$work/film.mkv"
mkvmerge -q -o "$out/mkvmerge.mkv" "$work/film.mkv"
ff $video $sound -c:v mpeg4 -c:a aac "$out/film.mp4"
ff $video $sound -c:v mpeg4 -c:a aac -movflags +faststart "$out/faststart.mp4"
ff $video $sound -c:v mpeg4 -c:a pcm_s16le "$out/film.mov"
ff $video $sound -c:v mpeg2video -c:a mp2 "$out/film.ts"
ff $video $sound -c:v libtheora -c:a libvorbis "$out/film.ogg"
ff $sound -c:a pcm_u8 "$out/sound.wav"
ff $sound -c:a mp3 "$out/sound.mp3"
ff $video $sound -c:v mpeg1video -c:a mp2 -f mpeg "$out/film.mpg"
ff $video $sound -c:v libvpx -c:a libopus -ar 48000 "$out/film.webm"
# A second program that starts late.
ff $video $sound -f lavfi -i sine=d=0.2:r=8000:f=880 -map 0 -map 1 -map 2 -c:v mpeg2video \
  -c:a mp2 -mpegts_service_id 7 -mpegts_pmt_start_pid 0x1600 -mpegts_start_pid 0x300 \
  "$work/second.ts"
cat "$out/film.ts" "$work/second.ts" > "$out/late.ts"
# Statistics tags beyond the file.
ff $video $sound -c:v mpeg4 -c:a aac -metadata:s:a:0 NUMBER_OF_BYTES=9223372036854775807 \
  -metadata:s:a:0 NUMBER_OF_FRAMES=9223372036854775807 "$out/tags.mkv"
