// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a container adds to a film: the measured parts of its muxer, and
// the parts of its index that grow as the muxers write them, by the
// interleaving of the tracks (MP4) or by the size of the file (AVI).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "plan/container.h"

namespace tovrate::plan {

// What the overhead of a film depends on.
struct FilmShape {
  std::int64_t file_bytes = 0;  // the size of one file: its share of the target
  std::int64_t files = 1;       // one a disc, each with its headers and index
  std::int64_t video_packets = 0;
  std::vector<std::int64_t> audio_packets;  // a track each
  std::int64_t extra_files = 0;             // subtitles, chapters and the like
  std::int64_t extra_bytes = 0;             // their bytes
  // MP4: frames with composition offsets (B-frames), x264's and x265's way.
  bool b_frames = true;
  // AVI: the video stream-copied in from another container, which gives it
  // a time base of half a frame and an empty chunk after each frame.
  bool copied_into_avi = true;
};

// The overhead's bytes of the film in its container, as `overhead`'s muxer
// writes it. Throws EPlanTooLarge beyond a 64-bit count.
[[nodiscard]] std::int64_t OverheadBytes(const Overhead& overhead, const FilmShape& shape);

// The largest overhead of any container and muxer: for a plan that does not
// know its container yet.
[[nodiscard]] std::int64_t LargestOverheadBytes(const FilmShape& shape);

// One MP4 track's chunks (runs of its samples in the file) and its entries
// of samples a chunk, at most.
struct ChunkTable {
  std::int64_t chunks = 0;
  std::int64_t entries = 0;
};

// The chunk tables of one MP4 file whose tracks, video first, hold
// `packets` samples each, interleaved by time as ffmpeg does.
[[nodiscard]] std::vector<ChunkTable> Mp4ChunkTables(std::span<const std::int64_t> packets,
                                                     std::int64_t file_bytes);

// The bytes of those tables: 4 a chunk offset (8 past 4 GiB), 12 an entry.
[[nodiscard]] std::int64_t Mp4ChunkTableBytes(std::span<const std::int64_t> packets,
                                              std::int64_t file_bytes);

// What one AVI file's index past 1 GiB and the empty chunks of a stream
// copy add to the parts a packet, which hold an idx1 entry each: below
// 1 GiB the empty chunks only; past it an OpenDML entry for every chunk,
// idx1 entries for the chunks of the first GiB only, and each further
// RIFF's headers. Negative where the idx1 entries saved are more.
[[nodiscard]] std::int64_t AviIndexBytes(std::int64_t video_packets,
                                         std::span<const std::int64_t> audio_packets,
                                         std::int64_t file_bytes, bool copied_into_avi);

}  // namespace tovrate::plan
