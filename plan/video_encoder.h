// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The video encoders a plan's bitrate can be given to.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tovrate::plan {

struct VideoEncoder {
  std::string_view name;            // "x264", "x265", "svt-av1", "vp9"
  std::string_view ffmpeg_encoder;  // ffmpeg's encoder for it (-c:v): "libx264", ...
  std::string_view libav_codec;     // libavcodec's name of what it makes: "h264", ...
  // The presets ffmpeg's -preset takes for it, fastest first; none for an
  // encoder without x264's presets.
  std::span<const std::string_view> presets;
};

// The preset of an encode where none is given: ffmpeg's own for x264 and
// x265.
inline constexpr std::string_view kDefaultPreset = "medium";

// Every video encoder.
std::span<const VideoEncoder> VideoEncoders();

// The encoder called `name`, or nothing.
std::optional<VideoEncoder> FindVideoEncoder(std::string_view name);

}  // namespace tovrate::plan
