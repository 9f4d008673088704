// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Where a film encoded whole is cut into one file a disc. Two passes give
// complex scenes more bits, so halves in time are not halves in bytes: the
// cuts follow the packets' sizes, at video key frames, so that each part
// but the last fills its disc as far as a key frame allows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tovrate::encode {

// One packet of a file, in the file's order.
struct FilePacket {
  bool video_key = false;  // a key frame of the video stream
  double seconds = 0;      // its presentation time
  std::int64_t bytes = 0;  // its payload
  bool video = false;      // of the video stream
};

// Reads one line of ffprobe's compact packet list ("stream_index=0|
// pts_time=1.200000|dts_time=1.120000|size=5120|flags=K__");
// `video_stream` is the index of the video stream. A line that is no
// packet gives none; a packet without a presentation time (N/A, as in AVI)
// has its decoding time, and one with neither the time of the one before.
[[nodiscard]] std::optional<FilePacket> ParsePacketLine(std::string_view line, int video_stream,
                                                        double previous_seconds);

// The index of the first video stream in ffprobe's compact stream list
// ("index=0|codec_type=video"), or none.
[[nodiscard]] std::optional<int> VideoStreamOf(const std::vector<std::string>& stream_lines);
// The file's start time in the same list ("start_time=0.080000"); 0 where
// it tells none.
[[nodiscard]] double StartSecondsOf(const std::vector<std::string>& stream_lines);

// What the cutting aims at.
struct CutTarget {
  int parts = 2;                   // 2 or more
  std::int64_t usable_bytes = 0;   // each part's disc
  double overhead_per_packet = 0;  // the container's bytes a packet, as measured
  // Bytes more (or less) than the estimate, one a part, as the last cut
  // measured them; empty for none.
  std::vector<std::int64_t> corrections;
};

// One part's estimate: its packets' payload and its container's share.
struct PartEstimate {
  std::size_t first_packet = 0;  // the key frame it starts with
  std::int64_t payload_bytes = 0;
  std::int64_t packets = 0;
  std::int64_t EstimatedBytes(const CutTarget& target, std::size_t part) const;
};

// The parts as cut at `starts` (the first packet of each part after the
// first, each a video key frame, in order).
[[nodiscard]] std::vector<PartEstimate> EstimateParts(const std::vector<FilePacket>& packets,
                                                      const std::vector<std::size_t>& starts);

// The first packets of parts 2 to N: each part but the last ends at the
// latest key frame before which its estimate still fits its disc, and at
// the first one after its start where none does. Throws ECutError when
// the film has too few key frames for that many parts.
[[nodiscard]] std::vector<std::size_t> ChooseCuts(const std::vector<FilePacket>& packets,
                                                  const CutTarget& target);

// The bitrate for the next try of a film cut into parts, which made
// `packets` at `asked_kbps`: the highest, starting from `guess_kbps`, at
// which the last part stays within `last_aim_bytes` when the video packets
// grow or shrink with the bitrate and the parts are cut again as
// ChooseCuts cuts them. x264's second pass takes its frame types from the
// first pass, so the key frames stay where they are: a part that ends at
// one leaves its disc what it left before, plus what its own video loses,
// and that goes to the last part; a part that grows past its disc ends a
// key frame earlier and hands the last part a group of pictures. Never
// below 1.
[[nodiscard]] std::int64_t BitrateForTheLastPart(const std::vector<FilePacket>& packets,
                                                 const CutTarget& target, std::int64_t asked_kbps,
                                                 std::int64_t guess_kbps,
                                                 std::int64_t last_aim_bytes);

}  // namespace tovrate::encode
