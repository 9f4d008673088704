// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/container.h"

#include <algorithm>

namespace tovrate::plan {

namespace {

// The overheads, as {fixed, per video packet, per audio packet} bytes, were
// measured with Debian's ffmpeg 5.1 and mkvmerge 74 by
// tools/measure_container_overhead.py (x264 video with B-frames, no, one
// and two audio tracks, 20 and 60 s; each slope from the difference of two
// lengths, the fixed part the largest rest of any clip) and rounded up: a
// per-packet part to the next whole byte and one more, the fixed part to
// whole 4 KiB and 16 KiB more. The measurements, in bytes:
//   AVI (MP3)           14374 + 24.52 a video packet + 24.00 an audio one
//   MKV, ffmpeg (AAC)     878 +  7.21 + 7.04
//   MKV, mkvmerge (AAC)  6933 +  7.17 + 2.02 (it laces audio)
//   MP4 (AAC)            1449 +  4.05 + 9.85
// AVI's part per packet is its chunk header, its idx1 entry and the padding
// to an even size; past 1 GiB ffmpeg writes OpenDML index entries instead.
constexpr std::array kContainers = {
    Container{"avi", "avi", "avi", {{{"ffmpeg", {32768, 26, 25}}}}},
    Container{"mkv", "matroska", "mkv", {{{"ffmpeg", {20480, 9, 9}}, {"mkvmerge", {24576, 9, 4}}}}},
    Container{"mp4", "mp4", "mp4", {{{"ffmpeg", {20480, 6, 11}}}}},
};

}  // namespace

std::span<const Writer> Container::Writers() const {
  const auto end = std::find_if(writers.begin(), writers.end(),
                                [](const Writer& writer) { return writer.muxer.empty(); });
  return {writers.begin(), end};
}

std::optional<Overhead> Container::OverheadBy(std::string_view muxer) const {
  for (const Writer& writer : Writers()) {
    if (writer.muxer == muxer) {
      return writer.overhead;
    }
  }
  return std::nullopt;
}

std::span<const Container> Containers() {
  return kContainers;
}

std::optional<Container> FindContainer(std::string_view name) {
  for (const Container& container : kContainers) {
    if (container.name == name) {
      return container;
    }
  }
  return std::nullopt;
}

std::vector<Container> ContainersWrittenBy(std::string_view muxer) {
  std::vector<Container> written;
  for (const Container& container : kContainers) {
    if (container.OverheadBy(muxer)) {
      written.push_back(container);
    }
  }
  return written;
}

Overhead LargestOverhead() {
  Overhead largest{0, 0, 0};
  for (const Container& container : kContainers) {
    for (const Writer& writer : container.Writers()) {
      const Overhead& overhead = writer.overhead;
      largest.fixed_bytes = std::max(largest.fixed_bytes, overhead.fixed_bytes);
      largest.video_packet_bytes =
          std::max(largest.video_packet_bytes, overhead.video_packet_bytes);
      largest.audio_packet_bytes =
          std::max(largest.audio_packet_bytes, overhead.audio_packet_bytes);
    }
  }
  return largest;
}

}  // namespace tovrate::plan
