// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/film_plan.h"

#include <cmath>

namespace tovrate::plan {

std::int64_t EncoderBitrateKbps(std::int64_t video_bytes, double length_seconds) {
  if (video_bytes <= 0 || !(length_seconds > 0)) {
    return 0;
  }
  const long double kbps = static_cast<long double>(video_bytes) * 8 / 1000 / length_seconds;
  return static_cast<std::int64_t>(std::floor(kbps));
}

namespace {

std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    throw EPlanTooLarge();
  }
  return sum;
}

std::int64_t Multiply(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    throw EPlanTooLarge();
  }
  return product;
}

}  // namespace

FilmPlan PlanFilm(const PlanInputs& inputs) {
  FilmPlan plan;
  plan.target_bytes = inputs.target_bytes;
  plan.filesystem_bytes = inputs.filesystem_bytes;
  plan.extra_bytes = inputs.extra_bytes;

  const Overhead& overhead = inputs.overhead;
  plan.overhead_bytes = Add(
      Multiply(overhead.fixed_bytes, inputs.files),
      Multiply(FrameCount(inputs.length_seconds, inputs.frame_rate), overhead.video_packet_bytes));
  std::int64_t taken = Add(plan.filesystem_bytes, plan.extra_bytes);
  for (const AudioTrack& track : inputs.audio) {
    plan.audio_bytes.push_back(track.bytes);
    taken = Add(taken, track.bytes);
    plan.overhead_bytes =
        Add(plan.overhead_bytes, Multiply(track.packets, overhead.audio_packet_bytes));
    plan.audio_margin_bytes =
        Add(plan.audio_margin_bytes, plan::MarginBytes(track.bytes, track.overshoot));
  }
  const std::int64_t room =
      plan.target_bytes - Add(Add(taken, plan.overhead_bytes), plan.audio_margin_bytes);
  plan.video_margin_bytes = plan::MarginBytes(room, inputs.video_overshoot);
  plan.video_bytes = room - plan.video_margin_bytes;
  plan.encoder_bitrate_kbps = EncoderBitrateKbps(plan.video_bytes, inputs.length_seconds);
  return plan;
}

}  // namespace tovrate::plan
