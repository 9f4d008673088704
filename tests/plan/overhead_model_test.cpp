// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/overhead_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/plan_errors.h"

namespace tovrate::plan {
namespace {

Overhead Of(std::string_view container, std::string_view muxer = "ffmpeg") {
  return *FindContainer(container)->OverheadBy(muxer);
}

// MP4 chunk tables measured in 20 s clips that tools/measure_container_
// overhead.py makes (ffmpeg 5.1, x264 with B-frames, 48 kHz audio), and one
// in a 30-minute film: (chunks, entries of samples a chunk) a track, video
// first. The plan's must hold them; where the runs are regular (a track
// cut by one other only) with a few chunks and entries to spare for the
// films' ends. Where several tracks cut one, the plan assumes that their
// samples never come together.
TEST(Mp4ChunkTables, HoldWhatFfmpegWrites) {
  struct Row {
    std::string film;
    std::vector<std::int64_t> packets;
    std::vector<ChunkTable> measured;
    bool regular;
  };
  const std::vector<Row> rows = {
      {"25 fps, AAC", {500, 939}, {{499, 2}, {499, 127}}, true},
      {"23.976 fps, AAC", {480, 939}, {{479, 2}, {479, 45}}, true},
      {"29.97 fps, AAC", {599, 939}, {{598, 2}, {598, 521}}, true},
      {"29.97 fps, MP3", {599, 835}, {{598, 2}, {598, 468}}, true},
      {"23.976 fps, Opus", {480, 1001}, {{479, 2}, {479, 84}}, true},
      {"50 fps, AAC", {1000, 939}, {{937, 127}, {937, 2}}, true},
      {"50 fps, AC3", {1000, 625}, {{625, 500}, {625, 1}}, true},
      {"50 fps, two AAC", {1000, 939, 939}, {{937, 127}, {939, 1}, {939, 1}}, false},
      {"30 min at 25 fps, AAC", {45000, 84376}, {{44999, 2}, {44999, 11251}}, true},
      {"25 fps, AAC and AC3", {500, 939, 625}, {{499, 2}, {750, 378}, {625, 1}}, false},
      {"50 fps, four AC3",
       {1000, 625, 625, 625, 625},
       {{625, 500}, {625, 1}, {625, 1}, {625, 1}, {625, 1}},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.film);
    const std::vector<ChunkTable> planned = Mp4ChunkTables(row.packets, 10'000'000);
    ASSERT_EQ(planned.size(), row.measured.size());
    for (std::size_t track = 0; track < planned.size(); ++track) {
      SCOPED_TRACE("track " + std::to_string(track));
      EXPECT_GE(planned[track].chunks, row.measured[track].chunks);
      EXPECT_GE(planned[track].entries, row.measured[track].entries);
      if (row.regular) {
        EXPECT_LE(planned[track].chunks, row.measured[track].chunks + 4);
        EXPECT_LE(planned[track].entries, row.measured[track].entries + 20);
      }
    }
  }
}

// A track alone in its file is cut only by ffmpeg's 1 MiB a chunk: at most
// one chunk for every 512 KiB of the file.
TEST(Mp4ChunkTables, ATrackAloneIsCutBySize) {
  const std::vector<std::int64_t> alone{1500};
  EXPECT_EQ(Mp4ChunkTables(alone, 10 << 20)[0].chunks, 21);
  EXPECT_EQ(Mp4ChunkTables(alone, 100)[0].chunks, 1);
  const std::vector<std::int64_t> few{3};
  EXPECT_EQ(Mp4ChunkTables(few, 1LL << 40)[0].chunks, 3);
}

// Past 4 GiB every chunk offset takes 64 bits (co64).
TEST(Mp4ChunkTables, OffsetsGrowPast4GiB) {
  const std::vector<std::int64_t> packets{500, 939};
  const std::vector<ChunkTable> tables = Mp4ChunkTables(packets, 10'000'000);
  const std::int64_t chunks = tables[0].chunks + tables[1].chunks;
  const std::int64_t entries = tables[0].entries + tables[1].entries;
  EXPECT_EQ(Mp4ChunkTableBytes(packets, 0xFFFFFFFF), 4 * chunks + 12 * entries);
  EXPECT_EQ(Mp4ChunkTableBytes(packets, 0x100000000), 8 * chunks + 12 * entries);
}

// AVIs past 1 GiB, stream-copied from 4 s of lossless x264 with MP3 by
// tools/measure_container_overhead.py --big (no empty chunks, the source
// being an AVI), and one copied from an MP4 (an empty chunk after each
// frame): the plan holds each, and its bytes a packet past the first GiB
// follow 16.5 + 16 × (1 GiB / file size) as ffmpeg's do.
TEST(AviIndexBytes, HoldWhatFfmpegWritesPast1GiB) {
  struct Row {
    std::int64_t file_bytes;
    std::int64_t video;
    std::int64_t audio;
    std::int64_t measured;
    bool copied;
  };
  const Overhead avi = Of("avi");
  for (const Row& row :
       {Row{1119384912, 3100, 5208, 272884, false}, Row{1660955934, 4600, 7728, 338086, false},
        Row{2744098066, 7600, 12768, 468578, false}, Row{1119480188, 3100, 5208, 369276, true}}) {
    SCOPED_TRACE(std::to_string(row.file_bytes));
    FilmShape shape;
    shape.file_bytes = row.file_bytes;
    shape.video_packets = row.video;
    shape.audio_packets = {row.audio};
    shape.copied_into_avi = row.copied;
    const std::int64_t planned = OverheadBytes(avi, shape);
    EXPECT_GE(planned, row.measured);
    // No more than the fixed part's margin and two bytes a packet above.
    EXPECT_LE(planned, row.measured + 20480 + 2 * (row.video + row.audio));
  }
}

TEST(AviIndexBytes, ByTheSizeOfTheFile) {
  const std::vector<std::int64_t> audio{2501};
  // Below 1 GiB only the empty chunks of a stream copy: a header and an
  // idx1 entry each.
  EXPECT_EQ(AviIndexBytes(1500, audio, 1LL << 30, true), 1500 * 24);
  EXPECT_EQ(AviIndexBytes(1500, audio, 1LL << 30, false), 0);
  // At 2 GiB half the chunks keep their idx1 entries; every chunk has an
  // OpenDML entry; two RIFFs, each with an index chunk a stream.
  EXPECT_EQ(AviIndexBytes(1500, audio, 2LL << 30, false), 8 * 4001 - 16 * 2000 + 24 + 2 * 2 * 32);
  EXPECT_EQ(AviIndexBytes(1500, audio, 2LL << 30, true),
            8 * 5501 - 16 * 2000 + 1500 * 8 + 750 * 16 + 24 + 2 * 2 * 32);
}

// The AVI of a 25 fps film with MP3 stream-copied from an MP4, 60 s at
// 320x240: 1500 video and 2501 audio packets, measured 142,907 bytes of
// overhead (142,868 in a film of the same shape).
TEST(OverheadBytes, AStreamCopyIntoAviIsHeld) {
  FilmShape shape;
  shape.file_bytes = 5'813'362;
  shape.video_packets = 1500;
  shape.audio_packets = {2501};
  EXPECT_GE(OverheadBytes(Of("avi"), shape), 142907);
  EXPECT_LE(OverheadBytes(Of("avi"), shape), 142907 + 20480 + 2 * 4001);
}

// A 90-minute film for a CD-80 at 25 fps with one AAC track, 135,000 frames
// and 253,126 audio packets, measured 4,115,692 bytes of overhead as MP4
// (B-frames, two passes of x264): held, with no more than the margins of
// the parts a packet (a byte each) and of the fixed part above.
TEST(OverheadBytes, ANinetyMinuteMp4IsHeld) {
  FilmShape shape;
  shape.file_bytes = 736'905'216;
  shape.video_packets = 135'000;
  shape.audio_packets = {253'126};
  const std::int64_t planned = OverheadBytes(Of("mp4"), shape);
  EXPECT_GE(planned, 4'115'692);
  EXPECT_LE(planned, 4'115'692 + 2 * (135'000 + 253'126) + 20480);
}

TEST(OverheadBytes, EveryPart) {
  const Overhead matroska{Layout::kMatroska, 1000, 100, 7, 3, 40, 25};
  FilmShape shape;
  shape.file_bytes = 1 << 20;
  shape.video_packets = 301;
  shape.audio_packets = {101, 50};
  shape.extra_files = 2;
  shape.extra_bytes = 1001;  // a quarter: 250.25, rounded up
  EXPECT_EQ(OverheadBytes(matroska, shape), 1000 + 2 * 100 + 301 * 7 + 151 * 3 + 2 * 40 + 251);
  // Two files: each its headers and its share of the packets, rounded up.
  shape.files = 2;
  EXPECT_EQ(OverheadBytes(matroska, shape),
            2 * (1000 + 2 * 100 + 151 * 7 + (51 + 25) * 3) + 2 * 40 + 251);
}

// Without B-frames an MP4 has no composition offsets: 8 bytes a frame less.
// A direct encode into AVI has no empty chunks: 24 bytes a frame less below
// 1 GiB.
TEST(OverheadBytes, WhatThePlanIsToldOf) {
  FilmShape shape;
  shape.file_bytes = 700 << 20;
  shape.video_packets = 1000;
  shape.audio_packets = {1875};
  const std::int64_t mp4 = OverheadBytes(Of("mp4"), shape);
  const std::int64_t avi = OverheadBytes(Of("avi"), shape);
  shape.b_frames = false;
  shape.copied_into_avi = false;
  EXPECT_EQ(OverheadBytes(Of("mp4"), shape), mp4 - 8 * 1000);
  EXPECT_EQ(OverheadBytes(Of("avi"), shape), avi - 24 * 1000);
}

// Without a container the plan keeps the largest of any, film by film.
TEST(OverheadBytes, TheLargestIsThatOfSomeContainer) {
  FilmShape small;
  small.file_bytes = 700 << 20;
  small.video_packets = 135'000;
  small.audio_packets = {253'125};
  FilmShape large = small;
  large.file_bytes = 4'700'000'000;
  large.audio_packets = {253'125, 168'750, 168'750, 168'750};
  large.extra_bytes = 100'000;
  for (const FilmShape& shape : {small, large}) {
    const std::int64_t largest = LargestOverheadBytes(shape);
    bool reached = false;
    for (const Container& container : Containers()) {
      for (const Writer& writer : container.Writers()) {
        const std::int64_t bytes = OverheadBytes(writer.overhead, shape);
        EXPECT_LE(bytes, largest) << container.name << " by " << writer.muxer;
        reached = reached || bytes == largest;
      }
    }
    EXPECT_TRUE(reached);
  }
}

TEST(OverheadBytes, BeyondA64BitCountIsRefused) {
  FilmShape shape;
  shape.file_bytes = 1 << 20;
  shape.video_packets = std::int64_t{1} << 60;
  EXPECT_THROW((void)OverheadBytes(Of("mkv"), shape), EPlanTooLarge);
  shape.video_packets = 1;
  shape.audio_packets = {std::int64_t{1} << 62, std::int64_t{1} << 62};
  EXPECT_THROW((void)OverheadBytes(Of("mp4"), shape), EPlanTooLarge);
}

}  // namespace
}  // namespace tovrate::plan
