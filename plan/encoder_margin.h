// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// How much more than the bitrate asked the encoders make, as measured: the
// margin a plan keeps back so that the file still fits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tovrate::plan {

// An overshoot: the bytes made beyond the bytes asked, in millionths of
// the bytes asked (15000: 1.5 % more), so that a margin is whole
// arithmetic.
using PartsPerMillion = std::int64_t;

// The overshoot of films from `from_seconds` on, up to the next band's
// start.
struct MarginBand {
  double from_seconds;
  PartsPerMillion overshoot;
};

// One preset's two passes against the bitrate asked, from the shortest
// film measured on, shortest first.
struct PresetMargin {
  std::string_view preset;  // as --preset takes it: "medium", ...
  std::span<const MarginBand> bands;
};

// A video encoder's two passes against the bitrate asked.
struct VideoEncoderMargin {
  std::string_view encoder;  // as --video-codec takes it: "x264", ...
  // Each preset measured; empty when its encodes do not hold a bitrate
  // closely enough to plan a margin for.
  std::span<const PresetMargin> presets;
  // Why the margin cannot be known, for an encoder without presets.
  std::string_view unknown_because;
};

// Every video encoder, x264 (the default) first.
std::span<const VideoEncoderMargin> VideoEncoderMargins();

// The encoder called `name`, or nothing.
std::optional<VideoEncoderMargin> FindVideoEncoderMargin(std::string_view name);

// The encoder's preset called `name`, or nothing where it was not measured.
std::optional<PresetMargin> FindPresetMargin(const VideoEncoderMargin& encoder,
                                             std::string_view name);

// The overshoot to keep for a film of `length_seconds` by `preset`: its
// band's, or nothing when the film is shorter than the shortest measured.
std::optional<PartsPerMillion> VideoOvershoot(const PresetMargin& preset, double length_seconds);

// The worst any measured preset of the encoder keeps for a film of
// `length_seconds` (the margin of a preset that was not measured), or
// nothing when no preset was measured on a film that short.
std::optional<PartsPerMillion> WorstVideoOvershoot(const VideoEncoderMargin& encoder,
                                                   double length_seconds);

// The shortest film the preset was measured on (0 without bands).
double ShortestMeasured(const PresetMargin& preset);

// The shortest film any preset of the encoder was measured on (0 without
// presets).
double ShortestMeasured(const VideoEncoderMargin& encoder);

// The overshoot of the audio codec `name` ("aac", as --audio-codec takes
// it) at a bitrate given, the worst at any bitrate and length measured;
// nothing for a codec that was not measured.
std::optional<PartsPerMillion> AudioOvershoot(std::string_view name);

// Why the audio codec `name` has no overshoot, for one without.
std::string_view AudioMarginUnknownBecause(std::string_view name);

// The bytes kept back for `overshoot` on `bytes`: bytes x overshoot,
// rounded up, and none for no bytes. Throws EPlanTooLarge beyond a 64-bit
// count.
[[nodiscard]] std::int64_t MarginBytes(std::int64_t bytes, PartsPerMillion overshoot);

}  // namespace tovrate::plan
