// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The audio codecs a track's packet rate can be assumed from.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tovrate::plan {

struct AudioCodec {
  std::string_view name;  // as --audio-codec takes it: "mp3", "aac", ...
  std::int64_t samples_per_packet;
  std::string_view ffmpeg_encoder;  // ffmpeg's encoder for it (-c:a): "libmp3lame", ...
  std::string_view libav_codec;     // libavcodec's name, as avcodec_get_name() gives it
};

// Every audio codec.
std::span<const AudioCodec> AudioCodecs();

// The codec called `name`, or nothing.
std::optional<AudioCodec> FindAudioCodec(std::string_view name);

// The codec that libavcodec calls `libav_codec`, or nothing.
std::optional<AudioCodec> FindLibavAudioCodec(std::string_view libav_codec);

inline constexpr std::int64_t kAssumedSampleRate = 48000;

// The packets of a `length_seconds` track at 48 kHz, the last part-packet
// counted.
std::int64_t AudioPacketCount(double length_seconds, std::int64_t samples_per_packet);

}  // namespace tovrate::plan
