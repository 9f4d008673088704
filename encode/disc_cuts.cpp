// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/disc_cuts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "encode/encode_errors.h"

namespace tovrate::encode {

namespace {

// The value of `key` in a compact line of "key=value" fields parted by
// "|", or none.
std::optional<std::string_view> Field(std::string_view line, std::string_view key) {
  // Fields are compared from their start, so "index" does not match "stream_index=0". The result
  // is a view into `line` and must not outlive it. In "index=0|size=", asking for "size" gives an
  // empty text, not none; Whole and Seconds turn that into none.
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find('|', start), line.size());
    const std::string_view field = line.substr(start, end - start);
    if (field.size() > key.size() && field.starts_with(key) && field[key.size()] == '=') {
      return field.substr(key.size() + 1);
    }
    // After the last field `end` is the line's size, so this step goes one past it and ends the
    // loop.
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::int64_t> Whole(std::optional<std::string_view> text) {
  std::int64_t value = 0;
  if (!text || text->empty()) {
    return std::nullopt;
  }
  // The number must take up the whole text: "5120" gives 5120, while "N/A", "12x" and a value too
  // large for 64 bits give none.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> Seconds(std::optional<std::string_view> text) {
  double value = 0;
  if (!text || text->empty()) {
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars also reads "inf" and "nan", which as times would spoil every later comparison,
  // hence the check for a finite value.
  if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<FilePacket> ParsePacketLine(std::string_view line, int video_stream,
                                          double previous_seconds) {
  const auto stream = Whole(Field(line, "stream_index"));
  const auto size = Whole(Field(line, "size"));
  if (!stream || !size || *size < 0) {
    return std::nullopt;
  }
  FilePacket packet;
  // The stream's index and a size of 0 or more are what makes a line a packet; times and flags may
  // be missing.
  packet.bytes = *size;
  // AVI tells no presentation times: its decoding times stand in.
  packet.seconds = Seconds(Field(line, "pts_time"))
                       .value_or(Seconds(Field(line, "dts_time")).value_or(previous_seconds));
  const auto flags = Field(line, "flags");
  packet.video = *stream == video_stream;
  // Audio packets commonly carry the K flag too, so it counts only on the video stream: a cut may
  // not start at an audio packet.
  packet.video_key = packet.video && flags && flags->starts_with('K');
  return packet;
}

std::optional<int> VideoStreamOf(const std::vector<std::string>& stream_lines) {
  for (const std::string& line : stream_lines) {
    if (Field(line, "codec_type") == "video") {
      // A video line whose index cannot be read is passed over, and the search goes on with the
      // next one.
      if (const auto index = Whole(Field(line, "index"))) {
        return static_cast<int>(*index);
      }
    }
  }
  return std::nullopt;
}

double StartSecondsOf(const std::vector<std::string>& stream_lines) {
  for (const std::string& line : stream_lines) {
    // A line with a codec_type describes a stream; its start time is not the file's and is
    // skipped.
    if (!Field(line, "codec_type")) {
      if (const auto seconds = Seconds(Field(line, "start_time"))) {
        return *seconds;
      }
    }
  }
  return 0;
}

std::int64_t PartEstimate::EstimatedBytes(const CutTarget& target, std::size_t part) const {
  // The overhead is rounded up before the correction is added. With a payload of 1000 bytes, 3
  // packets at 8.5 bytes each and a correction of -10, the estimate is 1000 + 26 - 10 = 1016.
  const std::int64_t correction = part < target.corrections.size() ? target.corrections[part] : 0;
  return payload_bytes +
         static_cast<std::int64_t>(
             std::ceil(static_cast<double>(packets) * target.overhead_per_packet)) +
         correction;
}

std::vector<PartEstimate> EstimateParts(const std::vector<FilePacket>& packets,
                                        const std::vector<std::size_t>& starts) {
  std::vector<PartEstimate> parts(1);
  std::size_t next = 0;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    // `starts` must ascend strictly and begin above 0: a start that repeats or goes back is never
    // met, and holds up those after it. Packets of 10, 20, 30 and 40 bytes with a start at 2 give
    // parts of 30 and 70 bytes.
    if (next < starts.size() && i == starts[next]) {
      parts.push_back(PartEstimate{i, 0, 0});
      ++next;
    }
    parts.back().payload_bytes += packets[i].bytes;
    ++parts.back().packets;
  }
  return parts;
}

std::vector<std::size_t> ChooseCuts(const std::vector<FilePacket>& packets,
                                    const CutTarget& target) {
  std::vector<std::size_t> keys;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    if (packets[i].video_key) {
      keys.push_back(i);
    }
  }
  std::size_t key_count = keys.size();
  if (keys.empty() || keys.front() != 0) {
    // The first part starts with the file, whatever comes first.
    ++key_count;
  }
  // Every part needs a place to start, and packet 0 is one even when it is no key frame. Key
  // frames at packets 5 and 90 are therefore enough for three parts, starting at 0, 5 and 90. The
  // check also keeps the indexes into `keys` below within range.
  if (key_count < static_cast<std::size_t>(target.parts)) {
    throw ECutError("the film has " + std::to_string(keys.size()) +
                    " video key frames, too few to be cut into " + std::to_string(target.parts) +
                    " parts");
  }

  std::vector<std::size_t> starts;
  std::size_t start = 0;  // the first packet of the part being cut
  std::size_t key = 0;    // the first key frame that may start the next
  for (int part = 0; part + 1 < target.parts; ++part) {
    // A key frame at or before the part's start would make an empty part. This also skips a key
    // frame at packet 0, where the first part starts anyway.
    while (key < keys.size() && keys[key] <= start) {
      ++key;
    }
    // Key frames enough must be left for the parts after this one.
    const std::size_t parts_after = static_cast<std::size_t>(target.parts - part - 2);
    // With 10 key frames and 4 parts, the first cut may go no further than index 7, which leaves 8
    // and 9 for the two later cuts.
    const std::size_t last_key = keys.size() - 1 - parts_after;
    PartEstimate estimate{start, 0, 0};
    std::size_t packet = start;
    std::size_t cut = keys[key];  // at least one key frame in
    for (std::size_t candidate = key; candidate <= last_key; ++candidate) {
      // `packet` carries on from the last candidate, so the estimate grows by one group of
      // pictures at a time and covers the packets before the candidate, not the candidate itself.
      for (; packet < keys[candidate]; ++packet) {
        estimate.payload_bytes += packets[packet].bytes;
        ++estimate.packets;
      }
      // A later candidate would only add packets, so the first that does not fit ends the search.
      // With key frames every 100 packets of 1000 bytes, no overhead and 250000 usable bytes, the
      // cut falls at packet 200.
      if (estimate.EstimatedBytes(target, static_cast<std::size_t>(part)) > target.usable_bytes) {
        break;
      }
      cut = keys[candidate];
    }
    starts.push_back(cut);
    start = cut;
  }
  return starts;
}

namespace {

// The last part's estimate with the video packets scaled to `kbps`.
std::int64_t LastPartAt(const std::vector<FilePacket>& packets, const CutTarget& target,
                        std::int64_t asked_kbps, std::int64_t kbps) {
  // `asked_kbps` must not be 0. A video packet of 5000 bytes made at 1000 kbps counts as 4500 at
  // 900; audio packets keep their size.
  const double factor = static_cast<double>(kbps) / static_cast<double>(asked_kbps);
  std::vector<FilePacket> scaled = packets;
  for (FilePacket& packet : scaled) {
    if (packet.video) {
      packet.bytes = std::llround(static_cast<double>(packet.bytes) * factor);
    }
  }
  // The cuts are chosen anew from the scaled sizes, since a smaller video lets the earlier parts
  // take in more of the film. The last part's own correction is applied as well.
  const std::vector<PartEstimate> parts = EstimateParts(scaled, ChooseCuts(scaled, target));
  return parts.back().EstimatedBytes(target, parts.size() - 1);
}

}  // namespace

std::int64_t BitrateForTheLastPart(const std::vector<FilePacket>& packets, const CutTarget& target,
                                   std::int64_t asked_kbps, std::int64_t guess_kbps,
                                   std::int64_t last_aim_bytes) {
  std::int64_t kbps = std::max<std::int64_t>(guess_kbps, 1);
  // The search goes down one kbps at a time, choosing the cuts again at each step, because a moved
  // cut makes the last part's size jump. It stops at 1 even if the last part is still too big
  // there.
  while (kbps > 1 && LastPartAt(packets, target, asked_kbps, kbps) > last_aim_bytes) {
    --kbps;
  }
  // Up to twice the guess: a last part that never grows has no video.
  const std::int64_t highest = 2 * std::max(kbps, asked_kbps);
  // Only a rate that came down to fit, or fitted at once, can climb here; the climb ends at the
  // first step that does not fit. From 900 with 1000 asked, it ends at 2000 at the latest.
  while (kbps < highest && LastPartAt(packets, target, asked_kbps, kbps + 1) <= last_aim_bytes) {
    ++kbps;
  }
  return kbps;
}

}  // namespace tovrate::encode
