// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/container.h"

#include <algorithm>
#include <array>

namespace tovrate::plan {

namespace {

// Measured with Debian's ffmpeg 5.1 and mkvmerge 74 by
// tools/measure_container_overhead.py (x264 video with B-frames, no, one
// and two audio tracks, 20 and 60 s) and rounded up: a per-packet part to
// the next whole byte and one more, the fixed part (its fit and its worst
// misfit) to whole 4 KiB and 16 KiB more. The fits, in bytes:
//   AVI (MP3)           10055 + 21.05 a video packet + 26.07 an audio one
//   MKV, ffmpeg (AAC)     759 +  7.11 + 7.08
//   MKV, mkvmerge (AAC)  6450 +  6.78 + 2.23 (it laces audio)
//   MP4 (AAC)            1445 +  4.10 + 9.30
// AVI's part per packet is its chunk header, the idx1 entry, the OpenDML
// index entry and the padding to an even size.
constexpr Overhead kAvi{32768, 23, 28};
constexpr Overhead kMkvFfmpeg{20480, 9, 9};
constexpr Overhead kMkvMkvmerge{24576, 8, 4};
constexpr Overhead kMp4{20480, 6, 11};

}  // namespace

std::optional<Container> FindContainer(std::string_view name) {
  if (name == "avi") {
    return Container::kAvi;
  }
  if (name == "mkv") {
    return Container::kMkv;
  }
  if (name == "mp4") {
    return Container::kMp4;
  }
  return std::nullopt;
}

std::optional<Muxer> FindMuxer(std::string_view name) {
  if (name == "ffmpeg") {
    return Muxer::kFfmpeg;
  }
  if (name == "mkvmerge") {
    return Muxer::kMkvmerge;
  }
  return std::nullopt;
}

Overhead OverheadOf(Container container, Muxer muxer) {
  switch (container) {
    case Container::kAvi:
      return kAvi;
    case Container::kMkv:
      return muxer == Muxer::kMkvmerge ? kMkvMkvmerge : kMkvFfmpeg;
    case Container::kMp4:
      return kMp4;
  }
  return kAvi;
}

Overhead LargestOverhead() {
  Overhead largest{0, 0, 0};
  for (const Overhead& overhead : {kAvi, kMkvFfmpeg, kMkvMkvmerge, kMp4}) {
    largest.fixed_bytes = std::max(largest.fixed_bytes, overhead.fixed_bytes);
    largest.video_packet_bytes = std::max(largest.video_packet_bytes, overhead.video_packet_bytes);
    largest.audio_packet_bytes = std::max(largest.audio_packet_bytes, overhead.audio_packet_bytes);
  }
  return largest;
}

}  // namespace tovrate::plan
