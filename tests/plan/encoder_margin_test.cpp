// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/encoder_margin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "plan/audio_codec.h"
#include "plan/plan_errors.h"
#include "plan/video_encoder.h"

namespace tovrate::plan {
namespace {

// Every encoder a plan can name has its margin, or says why it has none;
// longer films get the same margin or less, as short ones overshoot more.
TEST(EncoderMargin, EveryVideoEncoderHasBandsOrAReason) {
  ASSERT_EQ(VideoEncoderMargins().size(), VideoEncoders().size());
  for (const VideoEncoder& encoder : VideoEncoders()) {
    SCOPED_TRACE(encoder.name);
    const auto margin = FindVideoEncoderMargin(encoder.name);
    ASSERT_TRUE(margin.has_value());
    EXPECT_EQ(margin->bands.empty(), !margin->unknown_because.empty());
    for (std::size_t i = 1; i < margin->bands.size(); ++i) {
      EXPECT_GT(margin->bands[i].from_seconds, margin->bands[i - 1].from_seconds);
      EXPECT_LE(margin->bands[i].overshoot, margin->bands[i - 1].overshoot);
      EXPECT_GT(margin->bands[i].overshoot, 0);
    }
  }
  EXPECT_EQ(VideoEncoderMargins().front().encoder, "x264");
  EXPECT_FALSE(FindVideoEncoderMargin("libx264").has_value());
}

// A film takes the band it falls in, from the band's start on; one shorter
// than the first band has no known margin.
TEST(EncoderMargin, AFilmTakesItsLengthsBand) {
  const auto x264 = FindVideoEncoderMargin("x264");
  ASSERT_TRUE(x264.has_value());
  const auto bands = x264->bands;
  ASSERT_GE(bands.size(), 2u);
  EXPECT_EQ(ShortestMeasured(*x264), bands.front().from_seconds);
  EXPECT_FALSE(VideoOvershoot(*x264, bands.front().from_seconds - 0.5).has_value());
  EXPECT_FALSE(VideoOvershoot(*x264, 0).has_value());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    SCOPED_TRACE(bands[i].from_seconds);
    EXPECT_EQ(VideoOvershoot(*x264, bands[i].from_seconds), bands[i].overshoot);
    const double before_next =
        i + 1 < bands.size() ? bands[i + 1].from_seconds - 0.001 : bands[i].from_seconds * 100;
    EXPECT_EQ(VideoOvershoot(*x264, before_next), bands[i].overshoot);
  }
  const auto svt = FindVideoEncoderMargin("svt-av1");
  ASSERT_TRUE(svt.has_value());
  EXPECT_FALSE(VideoOvershoot(*svt, 5400).has_value());
  EXPECT_EQ(ShortestMeasured(*svt), 0);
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
