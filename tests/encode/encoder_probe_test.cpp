// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Which encoders ffmpeg has, from its own list.
#include "encode/encoder_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encode/encode_errors.h"
#include "encode/interrupt_watch.h"

namespace tovrate::encode {
namespace {

// The legend above the dashes has the same shape as the entries, so " V..... = Video" would give
// an encoder named "=" if reading began too early. Past the dashes the second column is the name,
// whatever the kind of encoder, and the blank line is passed over.
TEST(EncoderProbeTest, ReadsTheTableAfterItsDashes) {
  const std::vector<std::string> lines = {
      "Encoders:",
      " V..... = Video",
      " A..... = Audio",
      " ------",
      " V....D libx264              libx264 H.264 / AVC / MPEG-4 AVC",
      " A....D aac                  AAC (Advanced Audio Coding)",
      "",
      " S..... mov_text             3GPP Timed Text subtitle",
  };
  EXPECT_EQ(EncodersListed(lines), (std::vector<std::string>{"libx264", "aac", "mov_text"}));
  // Without the line of dashes there is no table, so even the legend line yields nothing.
  EXPECT_TRUE(EncodersListed({"Encoders:", " V..... = Video"}).empty());
}

TEST(EncoderProbeTest, TheRealFfmpegHasWhatTheEncodeUsesAndNotWhatItLacks) {
  const InterruptWatch watch;
  EncoderProbe has("ffmpeg");
  EXPECT_NO_THROW(has.Require({"libx264", "libx265", "libvpx-vp9", "aac", "mov_text"}, watch));
  EncoderProbe lacks("ffmpeg");
  try {
    // The encoder that exists comes first, so the message has to name the missing one and not
    // simply the first asked for.
    lacks.Require({"libx264", "libnothing"}, watch);
    ADD_FAILURE() << "libnothing found";
  } catch (const EProgramError& error) {
    EXPECT_STREQ(error.what(),
                 "ffmpeg: has no encoder libnothing (ffmpeg -encoders lists the ones it has)");
  }
  // The constructor itself throws for a program that cannot be run, before any Require.
  EXPECT_THROW(EncoderProbe("no-such-ffmpeg-here"), EProgramError);
}

}  // namespace
}  // namespace tovrate::encode
