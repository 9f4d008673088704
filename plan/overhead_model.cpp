// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/overhead_model.h"

#include <algorithm>
#include <numeric>

#include "plan/checked_math.h"

namespace tovrate::plan {

namespace {

constexpr std::int64_t kGibibyte = std::int64_t{1} << 30;

// MP4: a chunk offset of 32 bits up to 4 GiB, of 64 past it (co64); an
// entry of samples a chunk (stsc) is three 32-bit numbers. ffmpeg ends a
// run of samples at 1 MiB, so a track alone has a chunk for every 512 KiB
// at most while its samples are below 512 KiB.
constexpr std::int64_t kChunkOffsetBytes = 4;
constexpr std::int64_t kWideChunkOffsetBytes = 8;
constexpr std::int64_t kLargestNarrowOffset = 0xFFFFFFFF;
constexpr std::int64_t kChunkEntryBytes = 12;
constexpr std::int64_t kBytesAChunkAlone = std::int64_t{1} << 19;
// The chunks that the films' starts and ends (audio priming, the video's
// decoding delay) take off or add, and the entries they add.
constexpr std::int64_t kEdgeChunks = 4;
constexpr std::int64_t kEdgeEntries = 3;
// MP4: a composition offset (ctts) is a count and an offset of 32 bits each,
// one for almost every frame with B-frames; the measured part a video packet
// holds it.
constexpr std::int64_t kCompositionOffsetBytes = 8;

// AVI: a chunk's header (its id and size), its idx1 entry and its OpenDML
// entry; a further RIFF's headers ("RIFF" "AVIX" "LIST" "movi") and, for
// each stream and RIFF, its OpenDML index chunk's header.
constexpr std::int64_t kChunkHeaderBytes = 8;
constexpr std::int64_t kIdx1EntryBytes = 16;
constexpr std::int64_t kOpenDmlEntryBytes = 8;
constexpr std::int64_t kRiffHeaderBytes = 24;
constexpr std::int64_t kOpenDmlHeaderBytes = 32;

std::int64_t Sum(std::span<const std::int64_t> counts) {
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{0}, CheckedAdd);
}

// ceil(a / b) for a >= 0, b > 0.
std::int64_t DivideUp(std::int64_t a, std::int64_t b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

// The entries of samples a chunk of a track of `samples` in `chunks` runs
// whose lengths follow one another regularly, as between the samples of
// one other track: two lengths, the rarer of which comes alone, so each of
// its runs changes the length twice.
std::int64_t RegularRunEntries(std::int64_t samples, std::int64_t chunks) {
  const std::int64_t run = samples / chunks;
  const std::int64_t longer = samples - run * chunks;
  return 2 * std::min(longer, chunks - longer) + kEdgeEntries;
}

// The chunks of a track that another track is as dense as or denser than:
// a sample of that other lies between any two of its own.
ChunkTable Interleaved(std::int64_t samples) {
  return {samples, std::min(samples, kEdgeEntries)};
}

ChunkTable TrackAlone(std::int64_t samples, std::int64_t file_bytes) {
  const std::int64_t chunks = std::min(samples, file_bytes / kBytesAChunkAlone + 1);
  return {chunks, chunks};
}

// The densest track: a chunk ends wherever another track's sample comes,
// at most once for each of theirs.
ChunkTable Densest(std::int64_t samples, std::span<const std::int64_t> others) {
  const std::int64_t chunks = std::min(samples, CheckedAdd(Sum(others), 1));
  std::int64_t entries = 0;
  if (others.size() == 1) {
    // The edges may take a few chunks off, which makes the runs longer.
    for (std::int64_t fewer = std::max<std::int64_t>(1, chunks - kEdgeChunks); fewer <= chunks;
         ++fewer) {
      entries = std::max(entries, RegularRunEntries(samples, fewer));
    }
  } else {
    // Each sample of the densest other lies between two others of this
    // track, so there are at least as many chunks; an entry comes at a
    // change of length, and a run longer than one sample has two at most.
    const std::int64_t least_chunks =
        std::max<std::int64_t>(1, *std::max_element(others.begin(), others.end()) - kEdgeChunks);
    entries = 2 * (samples - least_chunks) + kEdgeEntries;
  }
  return {chunks, std::min(entries, chunks)};
}

// The chunks of the file's first GiB, its bytes spread evenly over its
// chunks: those keep their idx1 entries.
std::int64_t InFirstGibibyte(std::int64_t chunks, std::int64_t file_bytes) {
  __extension__ using Wide = __int128;
  const Wide scaled = static_cast<Wide>(chunks) * kGibibyte;
  const Wide first = scaled / file_bytes + (scaled % file_bytes != 0 ? 1 : 0);
  return static_cast<std::int64_t>(std::min<Wide>(chunks, first));
}

std::int64_t LayoutBytes(const Overhead& overhead, std::int64_t video,
                         std::span<const std::int64_t> audio, const FilmShape& shape) {
  switch (overhead.layout) {
    case Layout::kRiff:
      return AviIndexBytes(video, audio, shape.file_bytes, shape.copied_into_avi);
    case Layout::kIsoMedia: {
      std::vector<std::int64_t> packets{video};
      packets.insert(packets.end(), audio.begin(), audio.end());
      const std::int64_t offsets = shape.b_frames ? 0 : -kCompositionOffsetBytes * video;
      return CheckedAdd(Mp4ChunkTableBytes(packets, shape.file_bytes), offsets);
    }
    case Layout::kMatroska:
      break;
  }
  return 0;
}

}  // namespace

std::vector<ChunkTable> Mp4ChunkTables(std::span<const std::int64_t> packets,
                                       std::int64_t file_bytes) {
  std::vector<ChunkTable> tables;
  for (std::size_t k = 0; k < packets.size(); ++k) {
    std::vector<std::int64_t> others;
    for (std::size_t j = 0; j < packets.size(); ++j) {
      if (j != k && packets[j] > 0) {
        others.push_back(packets[j]);
      }
    }
    const std::int64_t samples = packets[k];
    if (samples <= 0) {
      tables.push_back({});
    } else if (others.empty()) {
      tables.push_back(TrackAlone(samples, file_bytes));
    } else if (*std::max_element(others.begin(), others.end()) >= samples) {
      tables.push_back(Interleaved(samples));
    } else {
      tables.push_back(Densest(samples, others));
    }
  }
  return tables;
}

std::int64_t Mp4ChunkTableBytes(std::span<const std::int64_t> packets, std::int64_t file_bytes) {
  const std::int64_t offset_bytes =
      file_bytes > kLargestNarrowOffset ? kWideChunkOffsetBytes : kChunkOffsetBytes;
  std::int64_t bytes = 0;
  for (const ChunkTable& table : Mp4ChunkTables(packets, file_bytes)) {
    bytes = CheckedAdd(bytes, CheckedAdd(CheckedMultiply(table.chunks, offset_bytes),
                                         CheckedMultiply(table.entries, kChunkEntryBytes)));
  }
  return bytes;
}

std::int64_t AviIndexBytes(std::int64_t video_packets, std::span<const std::int64_t> audio_packets,
                           std::int64_t file_bytes, bool copied_into_avi) {
  const std::int64_t empty = copied_into_avi ? video_packets : 0;
  if (file_bytes <= kGibibyte) {
    return CheckedMultiply(empty, kChunkHeaderBytes + kIdx1EntryBytes);
  }
  const std::int64_t chunks = CheckedAdd(video_packets, Sum(audio_packets));
  const std::int64_t riffs = DivideUp(file_bytes, kGibibyte);
  const std::int64_t streams = 1 + static_cast<std::int64_t>(audio_packets.size());
  const std::int64_t every_chunk = CheckedMultiply(CheckedAdd(chunks, empty), kOpenDmlEntryBytes);
  const std::int64_t idx1_saved =
      CheckedMultiply(chunks - InFirstGibibyte(chunks, file_bytes), kIdx1EntryBytes);
  const std::int64_t empty_chunks =
      CheckedAdd(CheckedMultiply(empty, kChunkHeaderBytes),
                 CheckedMultiply(InFirstGibibyte(empty, file_bytes), kIdx1EntryBytes));
  const std::int64_t riff_headers =
      (riffs - 1) * kRiffHeaderBytes + riffs * streams * kOpenDmlHeaderBytes;
  return CheckedAdd(CheckedAdd(every_chunk - idx1_saved, empty_chunks), riff_headers);
}

std::int64_t OverheadBytes(const Overhead& overhead, const FilmShape& shape) {
  const std::int64_t files = std::max<std::int64_t>(1, shape.files);
  // Each file holds its share of the packets, rounded up.
  const std::int64_t video = DivideUp(shape.video_packets, files);
  std::vector<std::int64_t> audio;
  for (const std::int64_t packets : shape.audio_packets) {
    audio.push_back(DivideUp(packets, files));
  }
  const std::int64_t tracks = static_cast<std::int64_t>(audio.size());
  std::int64_t file =
      CheckedAdd(overhead.fixed_bytes, CheckedMultiply(overhead.track_bytes, tracks));
  file = CheckedAdd(file, CheckedMultiply(overhead.video_packet_bytes, video));
  file = CheckedAdd(file, CheckedMultiply(overhead.audio_packet_bytes, Sum(audio)));
  file = CheckedAdd(file, LayoutBytes(overhead, video, audio, shape));
  const std::int64_t extra = CheckedAdd(
      CheckedMultiply(std::max<std::int64_t>(0, shape.extra_files), overhead.extra_file_bytes),
      DivideUp(
          CheckedMultiply(std::max<std::int64_t>(0, shape.extra_bytes), overhead.extra_percent),
          100));
  return CheckedAdd(CheckedMultiply(files, file), extra);
}

std::int64_t LargestOverheadBytes(const FilmShape& shape) {
  std::int64_t largest = 0;
  for (const Container& container : Containers()) {
    for (const Writer& writer : container.Writers()) {
      largest = std::max(largest, OverheadBytes(writer.overhead, shape));
    }
  }
  return largest;
}

}  // namespace tovrate::plan
