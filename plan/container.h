// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The containers a plan can be for: their names for ffmpeg, the muxers that
// write them and what each of those adds to the packets it stores.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tovrate::plan {

// How a container's index grows beyond a part a packet; plan/overhead_model
// counts it as the muxers write it.
enum class Layout {
  kRiff,      // AVI: an OpenDML index past 1 GiB; the empty chunks of a stream copy
  kMatroska,  // nothing beyond the parts a packet
  kIsoMedia,  // MP4: chunk tables that follow the interleaving of the tracks
};

// The container's bytes beyond its packets' payloads, as measured: a fixed
// part once a file (headers, seek tables), a part once a file for every
// audio track (its headers, AVI's reserve for its OpenDML index), a part
// for every video and every audio packet (packet headers, index and table
// entries, padding), and what a subtitle or other extra file takes beyond
// its own bytes: a part for each (its track's headers) and a share of its
// bytes (its blocks, samples and index entries).
struct Overhead {
  Layout layout;
  std::int64_t fixed_bytes;
  std::int64_t track_bytes;
  std::int64_t video_packet_bytes;
  std::int64_t audio_packet_bytes;
  std::int64_t extra_file_bytes;
  std::int64_t extra_percent;
};

// A muxer that writes a container, and the overhead it gives it.
struct Writer {
  std::string_view muxer;  // a name of Muxers(); empty in an unused place
  Overhead overhead;
};

// The most muxers that may write one container; raise it for a container
// that more of them write.
inline constexpr std::size_t kMostWriters = 2;

struct Container {
  std::string_view name;           // as --container takes it: "avi", "mkv", "mp4"
  std::string_view ffmpeg_format;  // ffmpeg's muxer for it (-f): "avi", "matroska", "mp4"
  std::string_view extension;      // its files' ending, without the dot
  // The muxers that write it, the one used without --muxer first; the
  // places after the last are empty.
  std::array<Writer, kMostWriters> writers;

  // The muxers that write it (a view into this container).
  std::span<const Writer> Writers() const;
  // What `muxer` adds when it writes this container, or nothing when it
  // cannot write it.
  std::optional<Overhead> OverheadBy(std::string_view muxer) const;
};

// Every container.
std::span<const Container> Containers();

// The container called `name`, or nothing.
std::optional<Container> FindContainer(std::string_view name);

// The containers that `muxer` writes, in the table's order.
std::vector<Container> ContainersWrittenBy(std::string_view muxer);

}  // namespace tovrate::plan
