// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/container.h"

#include <gtest/gtest.h>

#include "plan/audio_codec.h"

namespace tovrate::plan {
namespace {

TEST(Container, NamesAndMuxers) {
  EXPECT_EQ(FindContainer("avi"), Container::kAvi);
  EXPECT_EQ(FindContainer("mkv"), Container::kMkv);
  EXPECT_EQ(FindContainer("mp4"), Container::kMp4);
  EXPECT_FALSE(FindContainer("AVI").has_value());
  EXPECT_FALSE(FindContainer("ogm").has_value());
  EXPECT_EQ(FindMuxer("ffmpeg"), Muxer::kFfmpeg);
  EXPECT_EQ(FindMuxer("mkvmerge"), Muxer::kMkvmerge);
  EXPECT_FALSE(FindMuxer("mencoder").has_value());
}

// The largest overhead stands for every container when none is named, so
// no container may ask for more in any part.
TEST(Container, TheLargestOverheadCoversEveryContainer) {
  const Overhead largest = LargestOverhead();
  for (const Container container : {Container::kAvi, Container::kMkv, Container::kMp4}) {
    for (const Muxer muxer : {Muxer::kFfmpeg, Muxer::kMkvmerge}) {
      const Overhead overhead = OverheadOf(container, muxer);
      EXPECT_LE(overhead.fixed_bytes, largest.fixed_bytes);
      EXPECT_LE(overhead.video_packet_bytes, largest.video_packet_bytes);
      EXPECT_LE(overhead.audio_packet_bytes, largest.audio_packet_bytes);
      EXPECT_GT(overhead.video_packet_bytes, 0);
      EXPECT_GT(overhead.audio_packet_bytes, 0);
    }
  }
  // mkvmerge laces audio; ffmpeg's Matroska does not.
  EXPECT_LT(OverheadOf(Container::kMkv, Muxer::kMkvmerge).audio_packet_bytes,
            OverheadOf(Container::kMkv, Muxer::kFfmpeg).audio_packet_bytes);
}

TEST(AudioCodec, PacketsAt48Kilohertz) {
  struct Row {
    const char* codec;
    std::int64_t packets_in_a_minute;
  };
  // 48000 samples a second over the codec's frame: 1152, 1024, 1536, 512.
  for (const Row& row :
       {Row{"mp3", 2500}, Row{"aac", 2813}, Row{"ac3", 1875}, Row{"dts", 5625}, Row{"pcm", 2813}}) {
    SCOPED_TRACE(row.codec);
    const auto samples = SamplesPerPacket(row.codec);
    ASSERT_TRUE(samples.has_value());
    EXPECT_EQ(AudioPacketCount(60, *samples), row.packets_in_a_minute);
  }
  EXPECT_FALSE(SamplesPerPacket("flac").has_value());
  EXPECT_FALSE(SamplesPerPacket("AAC").has_value());
}

}  // namespace
}  // namespace tovrate::plan
