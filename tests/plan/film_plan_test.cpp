// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/film_plan.h"

#include <gtest/gtest.h>

#include <string_view>

#include "plan/container.h"

namespace tovrate::plan {
namespace {

// 700 MiB, 1:30:00 at 25 fps, one 128 kbit/s AAC track, in a container
// with parts a packet only: every part worked out by hand.
TEST(FilmPlan, EveryPartOfTheFile) {
  PlanInputs inputs;
  inputs.target_bytes = 700LL << 20;  // 734003200
  inputs.filesystem_bytes = 183 * 2048;
  inputs.length_seconds = 5400;
  inputs.frame_rate = {25, 1};
  // 128000 / 8 * 5400 bytes; 48000 / 1024 * 5400 packets.
  inputs.audio = {{86400000, 253125}};
  inputs.extra_bytes = 50000;
  inputs.overhead = Overhead{Layout::kMatroska, 32768, 0, 47, 28, 0, 0};

  const FilmPlan plan = PlanFilm(inputs);
  EXPECT_EQ(plan.target_bytes, 734003200);
  EXPECT_EQ(plan.filesystem_bytes, 374784);
  ASSERT_EQ(plan.audio_bytes.size(), 1u);
  EXPECT_EQ(plan.audio_bytes[0], 86400000);
  EXPECT_EQ(plan.extra_bytes, 50000);
  // 32768 + 135000 * 47 + 253125 * 28
  EXPECT_EQ(plan.overhead_bytes, 32768 + 6345000 + 7087500);
  EXPECT_EQ(plan.video_bytes, 734003200 - 374784 - 86400000 - 50000 - 13465268);
  // 633713148 bytes * 8 / 1000 / 5400 = 938.834...: rounded down.
  EXPECT_EQ(plan.encoder_bitrate_kbps, 938);
  EXPECT_TRUE(plan.HasRoom());
}

// An AVI that ffmpeg encodes itself has no stream copy's empty chunk after
// each frame: 8 bytes of chunk header and 16 of idx1 entry a frame fewer,
// which go to the video; other containers do not change.
TEST(FilmPlan, AnAviEncodedDirectlyHasNoEmptyChunks) {
  PlanInputs inputs;
  inputs.target_bytes = 737280000;  // cd80
  inputs.length_seconds = 5400;
  inputs.frame_rate = {25, 1};
  inputs.audio = {{86400000, 253125}};
  for (const char* name : {"avi", "mkv", "mp4"}) {
    SCOPED_TRACE(name);
    inputs.overhead = FindContainer(name)->OverheadBy("ffmpeg");
    inputs.copied_into_avi = true;
    const FilmPlan copied = PlanFilm(inputs);
    inputs.copied_into_avi = false;
    const FilmPlan encoded = PlanFilm(inputs);
    const std::int64_t fewer = std::string_view(name) == "avi" ? 135000 * (8 + 16) : 0;
    EXPECT_EQ(copied.overhead_bytes - encoded.overhead_bytes, fewer);
    EXPECT_EQ(encoded.video_bytes - copied.video_bytes, fewer);
  }
}

// Every track counts its bytes and its packets; every file its headers and
// its share of the packets, rounded up.
TEST(FilmPlan, SeveralTracksAndFiles) {
  PlanInputs inputs;
  inputs.target_bytes = 2 * 829440000LL;
  inputs.files = 2;
  inputs.length_seconds = 100;
  inputs.frame_rate = {30000, 1001};                    // 2997.002... frames: 2998, 1499 a file
  inputs.audio = {{1000, 10}, {2000, 21}, {3000, 30}};  // 5, 11 and 15 packets a file
  inputs.overhead = Overhead{Layout::kMatroska, 100, 7, 2, 3, 0, 0};
  const FilmPlan plan = PlanFilm(inputs);
  EXPECT_EQ(plan.audio_bytes, (std::vector<std::int64_t>{1000, 2000, 3000}));
  EXPECT_EQ(plan.overhead_bytes, 2 * (100 + 3 * 7 + 1499 * 2 + 31 * 3));
  EXPECT_EQ(plan.video_bytes, 2 * 829440000LL - 6000 - plan.overhead_bytes);
}

// The encoders' margin: a track at a bitrate keeps its codec's overshoot,
// the video its encoder's on what is left, both rounded up; a file's track
// keeps none.
TEST(FilmPlan, TheEncodersMarginComesOffTheVideo) {
  PlanInputs inputs;
  inputs.target_bytes = 100000000;
  inputs.length_seconds = 100;
  inputs.audio = {{1600001, 4688, 3000}, {500000, 100, 0}};
  inputs.overhead = Overhead{Layout::kMatroska, 0, 0, 0, 0, 0, 0};
  inputs.video_overshoot = 17000;
  const FilmPlan plan = PlanFilm(inputs);
  // 1600001 x 0.3 % = 4800.003
  EXPECT_EQ(plan.audio_margin_bytes, 4801);
  // (100000000 - 2100001 - 4801) x 1.7 % = 1664218.3966
  EXPECT_EQ(plan.video_margin_bytes, 1664219);
  EXPECT_EQ(plan.MarginBytes(), 4801 + 1664219);
  EXPECT_EQ(plan.video_bytes, 100000000 - 2100001 - 4801 - 1664219);
  // 96230979 bytes x 8 / 1000 / 100 = 7698.478...
  EXPECT_EQ(plan.encoder_bitrate_kbps, 7698);

  inputs.target_bytes = 2000000;  // less than the audio and its margin
  const FilmPlan none = PlanFilm(inputs);
  EXPECT_EQ(none.video_margin_bytes, 0);
  EXPECT_FALSE(none.HasRoom());
}

TEST(FilmPlan, NoRoomForVideo) {
  PlanInputs inputs;
  inputs.target_bytes = 1000000;
  inputs.length_seconds = 60;
  inputs.audio = {{999000, 2813}};
  inputs.overhead = Overhead{Layout::kMatroska, 0, 0, 1, 1, 0, 0};
  const FilmPlan plan = PlanFilm(inputs);
  EXPECT_LT(plan.video_bytes, 0);
  EXPECT_EQ(plan.encoder_bitrate_kbps, 0);
  EXPECT_FALSE(plan.HasRoom());
}

TEST(FilmPlan, PartsBeyondA64BitCountAreRefused) {
  PlanInputs inputs;
  inputs.target_bytes = 1000000;
  inputs.length_seconds = 60;
  inputs.audio = {{std::int64_t{1} << 62, 1}, {std::int64_t{1} << 62, 1}};
  EXPECT_THROW(PlanFilm(inputs), EPlanTooLarge);
  inputs.audio = {{1000, std::int64_t{1} << 60}};
  inputs.overhead = Overhead{Layout::kMatroska, 0, 0, 1, 8, 0, 0};
  EXPECT_THROW(PlanFilm(inputs), EPlanTooLarge);
}

// 124999 bytes in a second are 999.992 kbit/s and give 999; rounding up would overshoot the
// target. No bytes, negative bytes or no length give 0, so nothing is divided by zero.
TEST(FilmPlan, TheBitrateIsRoundedDownInThousandsOfBits) {
  EXPECT_EQ(EncoderBitrateKbps(125000, 1), 1000);
  EXPECT_EQ(EncoderBitrateKbps(124999, 1), 999);
  EXPECT_EQ(EncoderBitrateKbps(125000, 1.5), 666);
  EXPECT_EQ(EncoderBitrateKbps(124, 1), 0);  // 0.992 kbit/s
  EXPECT_EQ(EncoderBitrateKbps(0, 10), 0);
  EXPECT_EQ(EncoderBitrateKbps(-5, 10), 0);
  EXPECT_EQ(EncoderBitrateKbps(100, 0), 0);
}

}  // namespace
}  // namespace tovrate::plan
