// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/audio_codec.h"

#include "plan/frame_rate.h"

namespace tovrate::plan {

// Turns a codec name into its packet size in samples, and a track's length into a packet count
// that WholeCount rounds up.
std::optional<std::int64_t> SamplesPerPacket(std::string_view codec) {
  if (codec == "mp3") {
    return 1152;
  }
  if (codec == "aac" || codec == "pcm") {
    return 1024;
  }
  if (codec == "ac3") {
    return 1536;
  }
  if (codec == "dts") {
    return 512;
  }
  return std::nullopt;
}

std::int64_t AudioPacketCount(double length_seconds, std::int64_t samples_per_packet) {
  // One second in packets of 1024 samples is 48000 / 1024 = 46.875, counted as 47.
  const long double packets =
      static_cast<long double>(length_seconds) * kAssumedSampleRate / samples_per_packet;
  return WholeCount(packets);
}

}  // namespace tovrate::plan
