// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Every table of names the plan has: each name finds its own row, and only
// the name exactly as the table writes it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "plan/audio_codec.h"
#include "plan/container.h"
#include "plan/media.h"
#include "plan/muxer.h"
#include "plan/video_encoder.h"

namespace tovrate::plan {
namespace {

std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

// `key` of every row finds that row through `find`, no two rows share a
// key, and the key in capitals, with a blank around it, cut short or
// empty finds nothing (unless it is another row's key).
template <typename Row, typename Find>
void ExpectEveryKeyFindsItsRow(std::span<const Row> rows, std::string_view Row::*key, Find find) {
  ASSERT_FALSE(rows.empty());
  std::set<std::string> keys;
  for (const Row& row : rows) {
    EXPECT_TRUE(keys.insert(std::string(row.*key)).second) << "two rows are '" << row.*key << "'";
  }
  for (const std::string& name : keys) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty());
    const auto found = find(name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ((*found).*key, name);
    for (const std::string& other :
         {Upper(name), " " + name, name + " ", name + "\t", name.substr(0, name.size() - 1)}) {
      if (keys.count(other) == 0) {
        EXPECT_FALSE(find(other).has_value()) << "'" << other << "'";
      }
    }
  }
  EXPECT_FALSE(find("").has_value());
  EXPECT_FALSE(find(" ").has_value());
}

TEST(NameTables, EveryNameFindsItsRowAndNoOtherTextDoes) {
  {
    SCOPED_TRACE("media");
    ExpectEveryKeyFindsItsRow(Media(), &Medium::name, FindMedium);
  }
  {
    SCOPED_TRACE("containers");
    ExpectEveryKeyFindsItsRow(Containers(), &Container::name, FindContainer);
  }
  {
    SCOPED_TRACE("muxers");
    ExpectEveryKeyFindsItsRow(Muxers(), &Muxer::name, FindMuxer);
  }
  {
    SCOPED_TRACE("audio codecs");
    ExpectEveryKeyFindsItsRow(AudioCodecs(), &AudioCodec::name, FindAudioCodec);
  }
  {
    SCOPED_TRACE("audio codecs by libavcodec's name");
    ExpectEveryKeyFindsItsRow(AudioCodecs(), &AudioCodec::libav_codec, FindLibavAudioCodec);
  }
  {
    SCOPED_TRACE("video encoders");
    ExpectEveryKeyFindsItsRow(VideoEncoders(), &VideoEncoder::name, FindVideoEncoder);
  }
}

// Our names and libavcodec's are two keys: the one does not find by the
// other where they differ.
TEST(NameTables, AudioCodecsAreFoundByLibavcodecsNameOnly) {
  const auto pcm = FindAudioCodec("pcm");
  ASSERT_TRUE(pcm.has_value());
  ASSERT_NE(pcm->libav_codec, pcm->name);
  EXPECT_FALSE(FindLibavAudioCodec(pcm->name).has_value());
  EXPECT_FALSE(FindAudioCodec(pcm->libav_codec).has_value());
  for (const char* other : {"flac", "vorbis", "pcm_s24le", "mp3float", "truehd"}) {
    EXPECT_FALSE(FindLibavAudioCodec(other).has_value()) << other;
  }
  for (const AudioCodec& codec : AudioCodecs()) {
    EXPECT_GT(codec.samples_per_packet, 0) << codec.name;
    EXPECT_FALSE(codec.ffmpeg_encoder.empty()) << codec.name;
  }
}

// Each preset is a name -preset takes, once: an empty place would be a
// preset that x264 takes for its default.
TEST(NameTables, EveryPresetIsNamedOnce) {
  for (const VideoEncoder& encoder : VideoEncoders()) {
    SCOPED_TRACE(encoder.name);
    std::set<std::string_view> named;
    for (const std::string_view preset : encoder.presets) {
      EXPECT_FALSE(preset.empty());
      EXPECT_TRUE(named.insert(preset).second) << preset << " twice";
    }
  }
}

// Every container has as many muxers as there is room for, or the room is
// wider than it needs to be.
TEST(NameTables, TheMostWritersAreThoseOfSomeContainer) {
  std::size_t most = 0;
  for (const Container& container : Containers()) {
    most = std::max(most, container.Writers().size());
  }
  EXPECT_EQ(most, kMostWriters);
}

}  // namespace
}  // namespace tovrate::plan
