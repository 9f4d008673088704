// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Where a film encoded whole is cut into one file a disc.
#include "encode/disc_cuts.h"

#include <gtest/gtest.h>

#include <vector>

#include "encode/encode_errors.h"
#include "encode/film_encode.h"
#include "encode/tries.h"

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

TEST(DiscCutsTest, TheNextBitrateFillsTheLastDiscWhereTheCutsFall) {
  // 200 frames of 900 bytes, made at 1000 kbit/s, a key frame every 10,
  // each frame with an audio packet of 100 bytes that no bitrate changes;
  // two parts. The last part's aim is its disc less 0.1 %.
  std::vector<FilePacket> packets;
  for (int i = 0; i < 200; ++i) {
    packets.push_back({i % 10 == 0, i / 25.0, 900, true});
    packets.push_back({false, i / 25.0, 100, false});
  }
  CutTarget target;
  target.parts = 2;
  const struct {
    const char* name;
    std::int64_t usable_bytes;
    std::int64_t guess_kbps;
    std::int64_t expected_kbps;
  } cases[] = {
      // 100 frames fit on the first disc and leave it 3,500 bytes: the
      // first part keeps its key frames up to 1038 kbit/s, where its 100
      // frames take 103,400 bytes; the last part's 100 frames stay within
      // 103,397 bytes up to 1037.
      {"up from a guess too low", 103500, 1010, 1037},
      // At 1060 the first part holds 90 frames and hands the last 10 more.
      {"down from a guess too high", 103500, 1060, 1037},
      // The first part leaves 8,000 bytes, more than half a group of
      // pictures: the last part's video alone grows, by 8.7 %, where the
      // whole film's would have grown by 5.9 %.
      {"a first part that left much", 108000, 1059, 1087},
      // 90 frames on the first disc: the last part's 110 are over. Down
      // to 993 kbit/s the first part takes 100 frames and the last fits.
      {"a last part over", 99500, 999, 993},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    target.usable_bytes = c.usable_bytes;
    EXPECT_EQ(BitrateForTheLastPart(packets, target, 1000, c.guess_kbps,
                                    c.usable_bytes - c.usable_bytes / 1000),
              c.expected_kbps);
  }
  // A last part that fits at no bitrate: 1 kbit/s.
  target.usable_bytes = 10000;
  EXPECT_EQ(BitrateForTheLastPart(packets, target, 1000, 500, 9990), 1);
}

TEST(DiscCutsTest, APartThatOutgrowsItsDiscHandsTheLastPartAGroupOfPictures) {
  // 190 frames of 900 bytes and 100 of audio at 1000 kbit/s, a key frame
  // every 10, on two discs of 103,500 bytes: the first part takes 100
  // frames and leaves 3,500 bytes, the last holds 90,000 bytes.
  std::vector<FilePacket> packets;
  for (int i = 0; i < 190; ++i) {
    packets.push_back({i % 10 == 0, i / 25.0, 900, true});
    packets.push_back({false, i / 25.0, 100, false});
  }
  CutTarget target;
  target.parts = 2;
  target.usable_bytes = 103500;
  // The whole film's correction counts on the cut leaving half a group of
  // pictures (5,000 bytes) and asks 1068 kbit/s; there the first part's
  // 100 frames outgrow the disc, it ends at 90 and the last part's 100
  // frames take 106,100 bytes, over.
  const TryDecision whole =
      DecideAfterTry(TryTarget{2 * 103500}, 1000, 1, {103500 + 90000, 171000, true, 3500, 5000});
  ASSERT_EQ(whole.step, TryStep::kRetry);
  EXPECT_EQ(whole.next_bitrate_kbps, 1068);
  // The first part keeps its 100 frames up to 1039 kbit/s (frames of 935
  // bytes).
  EXPECT_EQ(BitrateForTheLastPart(packets, target, 1000, whole.next_bitrate_kbps, 103397), 1039);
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
