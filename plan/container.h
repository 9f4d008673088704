// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a container adds to the packets it stores.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovrate::plan {

enum class Container { kAvi, kMkv, kMp4 };
enum class Muxer { kFfmpeg, kMkvmerge };

// The container's bytes beyond its packets' payloads: a fixed part (headers,
// seek tables) and a part for every video and every audio packet (packet
// headers, index entries, padding).
struct Overhead {
  std::int64_t fixed_bytes;
  std::int64_t video_packet_bytes;
  std::int64_t audio_packet_bytes;
};

std::optional<Container> FindContainer(std::string_view name);
std::optional<Muxer> FindMuxer(std::string_view name);

// The overhead of `container` as `muxer` writes it; AVI and MP4 only come
// from ffmpeg here.
Overhead OverheadOf(Container container, Muxer muxer);

// The largest overhead of any container and muxer, per part: for a plan
// that does not know its container yet.
Overhead LargestOverhead();

}  // namespace tovrate::plan
