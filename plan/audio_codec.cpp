// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/audio_codec.h"

#include <array>

#include "plan/frame_rate.h"

namespace tovrate::plan {

namespace {

// The samples of one frame of each codec, which ffmpeg stores as one
// packet. PCM has no frames of its own: 1024 samples is what ffmpeg packs
// by default.
constexpr std::array kAudioCodecs = {
    AudioCodec{"mp2", 1152, "mp2", "mp2"},      AudioCodec{"mp3", 1152, "libmp3lame", "mp3"},
    AudioCodec{"aac", 1024, "aac", "aac"},      AudioCodec{"ac3", 1536, "ac3", "ac3"},
    AudioCodec{"eac3", 1536, "eac3", "eac3"},   AudioCodec{"dts", 512, "dca", "dts"},
    AudioCodec{"opus", 960, "libopus", "opus"}, AudioCodec{"pcm", 1024, "pcm_s16le", "pcm_s16le"},
};

template <std::string_view AudioCodec::*kField>
std::optional<AudioCodec> FindBy(std::string_view value) {
  for (const AudioCodec& codec : kAudioCodecs) {
    if (codec.*kField == value) {
      return codec;
    }
  }
  return std::nullopt;
}

}  // namespace

std::span<const AudioCodec> AudioCodecs() {
  return kAudioCodecs;
}

std::optional<AudioCodec> FindAudioCodec(std::string_view name) {
  return FindBy<&AudioCodec::name>(name);
}

std::optional<AudioCodec> FindLibavAudioCodec(std::string_view libav_codec) {
  return FindBy<&AudioCodec::libav_codec>(libav_codec);
}

std::int64_t AudioPacketCount(double length_seconds, std::int64_t samples_per_packet) {
  // One second in packets of 1024 samples is 48000 / 1024 = 46.875, counted as 47.
  const long double packets =
      static_cast<long double>(length_seconds) * kAssumedSampleRate / samples_per_packet;
  return WholeCount(packets);
}

}  // namespace tovrate::plan
