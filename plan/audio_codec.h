// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The audio codecs a track's packet rate can be assumed from.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovrate::plan {

// The samples in one packet of `codec` ("mp3", "aac", "ac3", "dts",
// "pcm"), or nothing for another name. PCM has no frames of its own: 1024
// samples is what ffmpeg packs by default.
std::optional<std::int64_t> SamplesPerPacket(std::string_view codec);

inline constexpr std::int64_t kAssumedSampleRate = 48000;

// The packets of a `length_seconds` track at 48 kHz, the last part-packet
// counted.
std::int64_t AudioPacketCount(double length_seconds, std::int64_t samples_per_packet);

}  // namespace tovrate::plan
