// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/container.h"

#include <algorithm>

namespace tovrate::plan {

namespace {

// The measured parts, as {layout, fixed, a track, a video packet, an audio
// packet, an extra file, its share in percent}, come from Debian's ffmpeg
// 5.1 and mkvmerge 74 by tools/measure_container_overhead.py: x264 with
// B-frames, no, one and two audio tracks at 20 and 60 s, and a grid of
// other frame rates, bitrates, codecs, up to four tracks, mkvmerge without
// lacing, MP4 with +faststart, AVI by stream copy and a subtitle track.
// The parts a packet are the largest of all, rounded up to the next whole
// byte (from a tenth above a whole one) and one more; the part a track and
// a subtitle track's rounded up to whole 256 bytes; the fixed part rounded
// up to whole 4 KiB and 16 KiB more; the subtitles' share rounded up to
// whole percent and one more. The measurements, in bytes (what the formats
// fix, MP4's chunk tables and AVI's empty chunks, taken off first):
//   AVI (MP3)           5760 + 4236 a track + 24.52 a video packet + 24.01 an audio one
//   MKV, ffmpeg (AAC)    923 + 8.23 (at 5 Mbit/s; 7.21 at 600 kbit/s) + 7.06 (50 fps);
//                        SRT 144 + 3.5 % of its bytes
//   MKV, mkvmerge       6926 + 8.28 + 7.00 (without lacing; 2.02 laced AAC); SRT 413 + 3.7 %
//   MP4 (AAC)            836 + 553 a track + 12.01 (4.02 without B-frames) + 4.00;
//                        mov_text 510 + 10.8 % of the SRT's bytes
// AVI's part a packet is its chunk header, its idx1 entry and the padding to
// an even size; MP4's the sample's size and composition offset (ctts, with
// B-frames); Matroska's the block header.
constexpr std::array kContainers = {
    Container{"avi", "avi", "avi", {{{"ffmpeg", {Layout::kRiff, 24576, 4352, 26, 25, 0, 0}}}}},
    Container{"mkv",
              "matroska",
              "mkv",
              {{{"ffmpeg", {Layout::kMatroska, 20480, 0, 10, 8, 256, 5}},
                {"mkvmerge", {Layout::kMatroska, 24576, 0, 10, 8, 512, 5}}}}},
    Container{"mp4", "mp4", "mp4", {{{"ffmpeg", {Layout::kIsoMedia, 20480, 768, 13, 5, 512, 12}}}}},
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

}  // namespace tovrate::plan
