// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/container.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plan/audio_codec.h"
#include "plan/muxer.h"

namespace tovrate::plan {
namespace {

// Every container has a muxer to write it, each a muxer of the table and
// named once, with no gap before the last; every muxer writes something.
TEST(Container, EveryContainersMuxersAreKnown) {
  std::set<std::string> writing;
  for (const Container& container : Containers()) {
    SCOPED_TRACE(std::string(container.name));
    EXPECT_FALSE(container.ffmpeg_format.empty());
    EXPECT_FALSE(container.extension.empty());
    EXPECT_EQ(container.extension.find('.'), std::string_view::npos);
    ASSERT_FALSE(container.Writers().empty());
    std::set<std::string> muxers;
    for (const Writer& writer : container.Writers()) {
      EXPECT_TRUE(FindMuxer(writer.muxer).has_value()) << writer.muxer;
      EXPECT_TRUE(muxers.insert(std::string(writer.muxer)).second) << writer.muxer << " twice";
      writing.insert(std::string(writer.muxer));
    }
    for (std::size_t i = container.Writers().size(); i < container.writers.size(); ++i) {
      EXPECT_TRUE(container.writers[i].muxer.empty()) << "a muxer after an empty place";
    }
  }
  for (const Muxer& muxer : Muxers()) {
    EXPECT_EQ(writing.count(std::string(muxer.name)), 1u) << muxer.name << " writes nothing";
    EXPECT_FALSE(muxer.program.empty());
  }
}

TEST(Container, TheOverheadIsThatOfTheMuxerThatWritesIt) {
  for (const Container& container : Containers()) {
    SCOPED_TRACE(std::string(container.name));
    for (const Muxer& muxer : Muxers()) {
      const auto overhead = container.OverheadBy(muxer.name);
      bool listed = false;
      for (const Writer& writer : container.Writers()) {
        if (writer.muxer == muxer.name) {
          listed = true;
          ASSERT_TRUE(overhead.has_value());
          EXPECT_EQ(overhead->fixed_bytes, writer.overhead.fixed_bytes);
          EXPECT_EQ(overhead->track_bytes, writer.overhead.track_bytes);
          EXPECT_EQ(overhead->video_packet_bytes, writer.overhead.video_packet_bytes);
          EXPECT_EQ(overhead->audio_packet_bytes, writer.overhead.audio_packet_bytes);
        }
      }
      EXPECT_EQ(overhead.has_value(), listed) << muxer.name;
      bool written = false;
      for (const Container& other : ContainersWrittenBy(muxer.name)) {
        written = written || other.name == container.name;
      }
      EXPECT_EQ(written, listed) << muxer.name;
    }
    EXPECT_FALSE(container.OverheadBy("").has_value());
    EXPECT_FALSE(container.OverheadBy("mencoder").has_value());
  }
  EXPECT_TRUE(ContainersWrittenBy("mencoder").empty());
}

// Every muxer's parts are measured ones: a fixed part and a part for every
// packet; a part a track only where a track has its own index or box.
TEST(Container, EveryMuxerHasItsMeasuredParts) {
  for (const Container& container : Containers()) {
    for (const Writer& writer : container.Writers()) {
      SCOPED_TRACE(std::string(container.name) + " by " + std::string(writer.muxer));
      const Overhead& overhead = writer.overhead;
      EXPECT_GT(overhead.fixed_bytes, 0);
      EXPECT_GE(overhead.track_bytes, 0);
      EXPECT_GT(overhead.video_packet_bytes, 0);
      EXPECT_GT(overhead.audio_packet_bytes, 0);
      EXPECT_GE(overhead.extra_percent, 0);
      EXPECT_EQ(overhead.layout == Layout::kRiff, container.name == "avi");
      EXPECT_EQ(overhead.layout == Layout::kIsoMedia, container.name == "mp4");
    }
  }
}

TEST(AudioCodec, PacketsAt48Kilohertz) {
  struct Row {
    const char* codec;
    std::int64_t packets_in_a_minute;
    std::int64_t packets_in_90_minutes;  // a whole number: no rounding hides the rate
  };
  // 48000 samples a second over the codec's frame: 1152, 1024, 1536, 512.
  for (const Row& row :
       {Row{"mp3", 2500, 225000}, Row{"aac", 2813, 253125}, Row{"ac3", 1875, 168750},
        Row{"dts", 5625, 506250}, Row{"pcm", 2813, 253125}}) {
    SCOPED_TRACE(row.codec);
    const auto codec = FindAudioCodec(row.codec);
    ASSERT_TRUE(codec.has_value());
    EXPECT_EQ(AudioPacketCount(60, codec->samples_per_packet), row.packets_in_a_minute);
    EXPECT_EQ(AudioPacketCount(5400, codec->samples_per_packet), row.packets_in_90_minutes);
  }
  EXPECT_FALSE(FindAudioCodec("flac").has_value());
  EXPECT_FALSE(FindAudioCodec("AAC").has_value());
}

}  // namespace
}  // namespace tovrate::plan
