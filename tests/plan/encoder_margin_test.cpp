// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/encoder_margin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "plan/audio_codec.h"
#include "plan/plan_errors.h"
#include "plan/video_encoder.h"

namespace tovrate::plan {
namespace {

// Every encoder a plan can name has its margin, or says why it has none;
// each preset measured is one the encoder takes, and longer films get the
// same margin or less, as short ones overshoot more.
TEST(EncoderMargin, EveryVideoEncoderHasPresetsOrAReason) {
  ASSERT_EQ(VideoEncoderMargins().size(), VideoEncoders().size());
  for (const VideoEncoder& encoder : VideoEncoders()) {
    SCOPED_TRACE(encoder.name);
    const auto margin = FindVideoEncoderMargin(encoder.name);
    ASSERT_TRUE(margin.has_value());
    EXPECT_EQ(margin->presets.empty(), !margin->unknown_because.empty());
    for (const PresetMargin& preset : margin->presets) {
      SCOPED_TRACE(preset.preset);
      EXPECT_NE(std::find(encoder.presets.begin(), encoder.presets.end(), preset.preset),
                encoder.presets.end());
      ASSERT_FALSE(preset.bands.empty());
      for (std::size_t i = 1; i < preset.bands.size(); ++i) {
        EXPECT_GT(preset.bands[i].from_seconds, preset.bands[i - 1].from_seconds);
        EXPECT_LE(preset.bands[i].overshoot, preset.bands[i - 1].overshoot);
        EXPECT_GT(preset.bands[i].overshoot, 0);
      }
    }
  }
  EXPECT_EQ(VideoEncoderMargins().front().encoder, "x264");
  EXPECT_FALSE(FindVideoEncoderMargin("libx264").has_value());
  const auto x264 = FindVideoEncoderMargin("x264");
  ASSERT_TRUE(x264.has_value());
  EXPECT_TRUE(FindPresetMargin(*x264, kDefaultPreset).has_value());
  EXPECT_FALSE(FindPresetMargin(*x264, "ultrafast").has_value());
  EXPECT_FALSE(FindPresetMargin(*x264, "").has_value());
}

// A film takes the band it falls in, from the band's start on; one shorter
// than the first band has no known margin.
TEST(EncoderMargin, AFilmTakesItsLengthsBand) {
  const auto x264 = FindVideoEncoderMargin("x264");
  ASSERT_TRUE(x264.has_value());
  for (const PresetMargin& preset : x264->presets) {
    SCOPED_TRACE(preset.preset);
    const auto bands = preset.bands;
    ASSERT_GE(bands.size(), 2u);
    EXPECT_EQ(ShortestMeasured(preset), bands.front().from_seconds);
    EXPECT_FALSE(VideoOvershoot(preset, bands.front().from_seconds - 0.5).has_value());
    EXPECT_FALSE(VideoOvershoot(preset, 0).has_value());
    for (std::size_t i = 0; i < bands.size(); ++i) {
      SCOPED_TRACE(bands[i].from_seconds);
      EXPECT_EQ(VideoOvershoot(preset, bands[i].from_seconds), bands[i].overshoot);
      const double before_next =
          i + 1 < bands.size() ? bands[i + 1].from_seconds - 0.001 : bands[i].from_seconds * 100;
      EXPECT_EQ(VideoOvershoot(preset, before_next), bands[i].overshoot);
    }
  }
  const auto svt = FindVideoEncoderMargin("svt-av1");
  ASSERT_TRUE(svt.has_value());
  EXPECT_FALSE(WorstVideoOvershoot(*svt, 5400).has_value());
  EXPECT_EQ(ShortestMeasured(*svt), 0);
}

// A preset that was not measured takes, at every length, the worst of the
// presets that were, from the shortest film any was measured on.
TEST(EncoderMargin, TheWorstOfThePresetsMeasured) {
  const auto x264 = FindVideoEncoderMargin("x264");
  ASSERT_TRUE(x264.has_value());
  double shortest = x264->presets.front().bands.front().from_seconds;
  for (const PresetMargin& preset : x264->presets) {
    shortest = std::min(shortest, ShortestMeasured(preset));
  }
  EXPECT_EQ(ShortestMeasured(*x264), shortest);
  EXPECT_FALSE(WorstVideoOvershoot(*x264, shortest - 0.5).has_value());
  for (const double length : {shortest, 29.0, 30.0, 59.9, 60.0, 300.0, 1800.0, 5400.0}) {
    SCOPED_TRACE(length);
    PartsPerMillion worst = 0;
    for (const PresetMargin& preset : x264->presets) {
      worst = std::max(worst, VideoOvershoot(preset, length).value_or(0));
    }
    EXPECT_EQ(WorstVideoOvershoot(*x264, length), worst);
  }
}

// FFmpeg's AAC at 128 kbit/s made 86,599,230 bytes of 86,400,000 asked on a
// real 90-minute film: +0.23 %, which the margin must hold.
TEST(EncoderMargin, AudioCodecsAsMeasured) {
  ASSERT_TRUE(AudioOvershoot("aac").has_value());
  EXPECT_GE(*AudioOvershoot("aac"), 2300);
  EXPECT_EQ(AudioOvershoot("pcm"), 0);
  for (const AudioCodec& codec : AudioCodecs()) {
    if (const auto overshoot = AudioOvershoot(codec.name)) {
      EXPECT_GE(*overshoot, 0) << codec.name;
      EXPECT_LT(*overshoot, 50000) << codec.name;
    }
  }
  EXPECT_FALSE(AudioOvershoot("libmp3lame").has_value());
  EXPECT_FALSE(AudioOvershoot("").has_value());
}

TEST(EncoderMargin, MarginBytesAreRoundedUp) {
  struct Case {
    std::int64_t bytes;
    PartsPerMillion overshoot;
    std::int64_t margin;
  };
  const Case cases[] = {
      {1000000, 15000, 15000},
      {1000001, 15000, 15001},
      {1, 1, 1},
      {999999, 1, 1},
      {2000000, 1, 2},
      {2000001, 1, 3},
      {0, 15000, 0},
      {-5000, 15000, 0},
      {1000000, 0, 0},
      {1000000, -10, 0},
      {737280000, 2300, 1695744},  // 1,695,744 exactly
      {9000000000000000000, 1000, 9000000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " x " + std::to_string(c.overshoot));
    EXPECT_EQ(MarginBytes(c.bytes, c.overshoot), c.margin);
  }
  EXPECT_THROW(static_cast<void>(MarginBytes(std::numeric_limits<std::int64_t>::max(), 2000000)),
               EPlanTooLarge);
}

}  // namespace
}  // namespace tovrate::plan
