// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/video_encoder.h"

#include <array>

namespace tovrate::plan {

namespace {

// x265 took x264's names.
constexpr std::array<std::string_view, 10> kX264Presets = {
    "ultrafast", "superfast", "veryfast", "faster",   "fast",
    "medium",    "slow",      "slower",   "veryslow", "placebo",
};

// Both x264 and x265 view the one preset array above, while svt-av1 and vp9 carry an empty span.
// The array has static storage, so copies of an entry keep valid views for the whole run.
constexpr std::array kVideoEncoders = {
    VideoEncoder{"x264", "libx264", "h264", kX264Presets},
    VideoEncoder{"x265", "libx265", "hevc", kX264Presets},
    VideoEncoder{"svt-av1", "libsvtav1", "av1", {}},
    VideoEncoder{"vp9", "libvpx-vp9", "vp9", {}},
};

}  // namespace

std::span<const VideoEncoder> VideoEncoders() {
  return kVideoEncoders;
}

// Compares `name` alone, exactly and by case: "x265" finds its entry, "libx265" and "X265" give
// nothing.
std::optional<VideoEncoder> FindVideoEncoder(std::string_view name) {
  for (const VideoEncoder& encoder : kVideoEncoders) {
    if (encoder.name == name) {
      return encoder;
    }
  }
  return std::nullopt;
}

}  // namespace tovrate::plan
