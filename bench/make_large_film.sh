#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Makes a large film for bench/plan_bench.cpp: a 20 s noise clip (x264 at
# 4400 kbit/s, two AAC tracks) repeated by stream copy to SECONDS (default
# 7200, about 4 GB), as OUT; its extension chooses the container (.mp4,
# .avi, or .mkv, which mkvmerge then writes with its statistics).
#     bench/make_large_film.sh OUT [SECONDS]
set -eu
out=$1
seconds=${2:-7200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -nostdin -v error -f lavfi -i "color=c=gray:s=320x240:r=25,noise=alls=60:allf=t+u" \
  -f lavfi -i "anoisesrc=r=48000:a=0.3" -f lavfi -i "anoisesrc=r=48000:a=0.2" \
  -map 0:v -map 1:a -map 2:a -t 20 -c:v libx264 -preset ultrafast -b:v 4400k \
  -c:a aac -b:a 192k "$work/clip.mkv"
case $out in
  *.mkv)
    ffmpeg -nostdin -v error -stream_loop -1 -i "$work/clip.mkv" -map 0 -c copy -t "$seconds" \
      "$work/long.mkv"
    mkvmerge -q -o "$out" "$work/long.mkv" ;;
  *.avi)
    # AVI keeps H.264 in Annex B form: the clip first, then the copies.
    ffmpeg -nostdin -v error -i "$work/clip.mkv" -map 0 -c copy -bsf:v h264_mp4toannexb \
      "$work/clip.avi"
    ffmpeg -nostdin -v error -stream_loop -1 -i "$work/clip.avi" -map 0 -c copy -t "$seconds" \
      -y "$out" ;;
  *)
    ffmpeg -nostdin -v error -stream_loop -1 -i "$work/clip.mkv" -map 0 -c copy -t "$seconds" \
      -y "$out" ;;
esac
