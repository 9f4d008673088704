// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/container.h"

#include <algorithm>

namespace tovrate::plan {

namespace {

// The overheads, as {fixed, per video packet, per audio packet} bytes, were
// measured with Debian's ffmpeg 5.1 and mkvmerge 74 by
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
constexpr std::array kContainers = {
    Container{"avi", "avi", "avi", {{{"ffmpeg", {32768, 23, 28}}}}},
    Container{"mkv", "matroska", "mkv", {{{"ffmpeg", {20480, 9, 9}}, {"mkvmerge", {24576, 8, 4}}}}},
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
