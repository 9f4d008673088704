#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Times tovrate-calc --encode against the same two ffmpeg passes run by hand
# on a generated film (testsrc2 blended with a zooming mandelbrot, grain, an
# AAC track; 640x352 at 25 frames/s, SECONDS long, 180 by default): both at
# the plan's bitrate, x264 at -preset veryfast on two threads, into ffmpeg's
# Matroska. The two run in
# turn, ROUNDS times each after one round not counted, which of them goes
# first alternating from round to round, so that neither always runs on
# the page cache and the clock the other has just warmed; printed are each
# one's median wall time and the median (and range) of the paired ratios.
# The ratio is the encode's own cost where its first try fits, which the
# script checks.
# SIZE (MiB) is the target: by default about 400 kbit/s of video, where
# x264's overshoot stays within what the plan keeps for ffmpeg's Matroska.
#     bench/encode_bench.sh TOVRATE_CALC [ROUNDS] [SECONDS] [SIZE]
set -euo pipefail
calc=$1
rounds=${2:-5}
seconds=${3:-180}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

film=$work/film.mkv
ffmpeg -nostdin -v error -f lavfi -i "testsrc2=s=640x352:r=25" \
  -f lavfi -i "mandelbrot=s=640x352:r=25" -f lavfi -i "anoisesrc=r=48000:a=0.2:c=pink" \
  -filter_complex "[0:v][1:v]blend=all_mode=average,noise=alls=8:allf=t,format=yuv420p[v]" \
  -map "[v]" -map 2:a -t "$seconds" -c:v libx264 -preset ultrafast -crf 16 \
  -c:a aac -b:a 128k -ac 2 "$film"

size=${4:-$(echo "scale=2; $seconds * (400 + 128) * 125 / 1048576" | bc)}
preset=veryfast
options="-threads 2"

by_hand() {
  local pass=(ffmpeg -nostdin -hide_banner -nostats -loglevel error -y -i "$film" -map 0:v:0
    -c:v libx264 -preset $preset $options -b:v "${bitrate}k" -passlogfile "$work/hand")
  "${pass[@]}" -pass 1 -an -sn -dn -f matroska /dev/null
  "${pass[@]}" -pass 2 -map '0:a?' -c:a copy -map_chapters -1 -f matroska "$work/hand.mkv"
}

with_calc() {
  "$calc" --size "$size" --source "$film" --encode "$work/calc.mkv" -y \
    --preset $preset --encoder-options "$options" --json >"$work/calc.json" 2>/dev/null
}

# Wall seconds of a run of $1.
timed() {
  local start end
  start=$(date +%s%N)
  "$1"
  end=$(date +%s%N)
  echo "scale=4; ($end - $start) / 1000000000" | bc
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

with_calc
# The passes by hand at the bitrate the encode's first pass ran at.
bitrate=$(sed -n '1s/.*"bitrate_kbps":\([0-9]*\).*/\1/p' "$work/calc.json")
tries=$(tail -n 1 "$work/calc.json" | sed -n 's/.*"encode":{"tries":\([0-9]*\).*/\1/p')
if [ "$tries" != 1 ]; then
  echo "warning: the encode took $tries tries: the ratio is not the first try's" >&2
fi
by_hand

hand_times=() calc_times=() ratios=()
for ((round = 0; round < rounds; round++)); do
  if ((round % 2 == 0)); then
    h=$(timed by_hand)
    c=$(timed with_calc)
  else
    c=$(timed with_calc)
    h=$(timed by_hand)
  fi
  hand_times+=("$h")
  calc_times+=("$c")
  ratios+=("$(echo "scale=4; $c / $h" | bc)")
done
echo "film: $seconds s, 640x352, --size $size, $bitrate kbit/s, tries: $tries"
echo "two ffmpeg passes by hand: $(printf '%s\n' "${hand_times[@]}" | median) s (median)"
echo "tovrate-calc --encode:     $(printf '%s\n' "${calc_times[@]}" | median) s (median)"
echo "ratio (median of pairs):   $(printf '%s\n' "${ratios[@]}" | median)" \
  "(from $(printf '%s\n' "${ratios[@]}" | sort -n | head -n 1)" \
  "to $(printf '%s\n' "${ratios[@]}" | sort -n | tail -n 1), $rounds pairs)"
