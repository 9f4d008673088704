// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Where a film encoded whole is cut into one file a disc.
#include "encode/disc_cuts.h"

#include <gtest/gtest.h>

#include <vector>

#include "encode/encode_errors.h"
#include "encode/film_encode.h"

namespace tovrate::encode {
namespace {

TEST(DiscCutsTest, ReadsFfprobesPacketLines) {
  const auto key = ParsePacketLine("stream_index=0|pts_time=1.200000|size=5120|flags=K__", 0, 0);
  ASSERT_TRUE(key);
  EXPECT_TRUE(key->video_key);
  EXPECT_DOUBLE_EQ(key->seconds, 1.2);
  EXPECT_EQ(key->bytes, 5120);
  const auto audio = ParsePacketLine("stream_index=1|pts_time=N/A|size=417|flags=K_", 0, 3.5);
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->video_key);  // a key packet, but not of the video
  EXPECT_DOUBLE_EQ(audio->seconds, 3.5);
  const auto avi =
      ParsePacketLine("stream_index=0|pts_time=N/A|dts_time=0.24|size=9|flags=K_", 0, 0);
  ASSERT_TRUE(avi);
  EXPECT_DOUBLE_EQ(avi->seconds, 0.24);
  const auto inner = ParsePacketLine("stream_index=0|pts_time=1.24|size=90|flags=___", 0, 0);
  ASSERT_TRUE(inner);
  EXPECT_FALSE(inner->video_key);
  EXPECT_FALSE(ParsePacketLine("", 0, 0));
  EXPECT_FALSE(ParsePacketLine("stream_index=0|pts_time=1|size=x|flags=K__", 0, 0));
  EXPECT_EQ(VideoStreamOf({"index=0|codec_type=audio", "index=1|codec_type=video"}), 1);
  EXPECT_EQ(VideoStreamOf({"index=0|codec_type=audio"}), std::nullopt);
  EXPECT_DOUBLE_EQ(StartSecondsOf({"index=0|codec_type=video", "start_time=0.080000"}), 0.08);
  EXPECT_DOUBLE_EQ(StartSecondsOf({"index=0|codec_type=video", "start_time=N/A"}), 0);
}

// A film of `frames` video packets of `frame_bytes`, a key frame every
// `gop`, each followed by an audio packet of 100 bytes.
std::vector<FilePacket> Film(int frames, int gop, std::int64_t frame_bytes) {
  std::vector<FilePacket> packets;
  for (int i = 0; i < frames; ++i) {
    packets.push_back({i % gop == 0, i / 25.0, frame_bytes});
    packets.push_back({false, i / 25.0, 100});
  }
  return packets;
}

TEST(DiscCutsTest, EachPartButTheLastFillsItsDiscToAKeyFrame) {
  // 100 frames of 900 bytes and 100 audio packets: 1000 bytes a frame.
  const std::vector<FilePacket> packets = Film(100, 10, 900);
  CutTarget target;
  target.parts = 3;
  target.usable_bytes = 35500;
  // 35 frames fit, a key frame every 10: the parts end after 30 and 60.
  const std::vector<std::size_t> starts = ChooseCuts(packets, target);
  EXPECT_EQ(starts, (std::vector<std::size_t>{60, 120}));
  const std::vector<PartEstimate> parts = EstimateParts(packets, starts);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].payload_bytes, 30000);
  EXPECT_EQ(parts[2].payload_bytes, 40000);
  EXPECT_EQ(parts[2].packets, 80);

  // The container's bytes a packet and a part's correction count too.
  target.overhead_per_packet = 10;  // 20 bytes a frame
  target.corrections = {-1000, 0, 0};
  EXPECT_EQ(parts[0].EstimatedBytes(target, 0), 30000 + 600 - 1000);
  target.usable_bytes = 30599;
  EXPECT_EQ(ChooseCuts(packets, target)[0], 60u);  // 30 frames: 29600 bytes with the correction
  target.corrections = {0, 0, 0};
  EXPECT_EQ(ChooseCuts(packets, target)[0], 40u);  // 30 frames: 30600 bytes, one over
}

TEST(DiscCutsTest, APartLargerThanItsDiscStillEndsAtItsFirstKeyFrame) {
  const std::vector<FilePacket> packets = Film(100, 50, 900);
  CutTarget target;
  target.parts = 2;
  target.usable_bytes = 1000;
  EXPECT_EQ(ChooseCuts(packets, target), (std::vector<std::size_t>{100}));
  // Key frames enough are kept for the parts after: three parts, two keys
  // after the start.
  target.parts = 3;
  EXPECT_THROW((void)ChooseCuts(packets, target), ECutError);
  target.parts = 2;
  target.usable_bytes = 1000000;
  EXPECT_EQ(ChooseCuts(packets, target), (std::vector<std::size_t>{100}));
}

TEST(DiscCutsTest, PartNamesCarryTheirNumberBeforeTheExtension) {
  EXPECT_EQ(PartName("film.avi", 2), "film-2.avi");
  EXPECT_EQ(PartName("/films/the.film.mkv", 1), "/films/the.film-1.mkv");
  EXPECT_EQ(PartName("/films.d/film", 3), "/films.d/film-3");
  EXPECT_EQ(PartName(".hidden", 1), ".hidden-1");
  EXPECT_EQ(OutputNames("film.mp4", 1), std::vector<std::string>{"film.mp4"});
  EXPECT_EQ(OutputNames("film.mp4", 2), (std::vector<std::string>{"film-1.mp4", "film-2.mp4"}));
}

}  // namespace
}  // namespace tovrate::encode
