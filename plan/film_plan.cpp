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

FilmPlan PlanFilm(const PlanInputs& inputs) {
  FilmPlan plan;
  plan.target_bytes = inputs.target_bytes;
  plan.filesystem_bytes = inputs.filesystem_bytes;
  plan.extra_bytes = inputs.extra_bytes;

  const Overhead& overhead = inputs.overhead;
  plan.overhead_bytes =
      overhead.fixed_bytes * inputs.files +
      FrameCount(inputs.length_seconds, inputs.frame_rate) * overhead.video_packet_bytes;
  std::int64_t audio_total = 0;
  for (const AudioTrack& track : inputs.audio) {
    plan.audio_bytes.push_back(track.bytes);
    audio_total += track.bytes;
    plan.overhead_bytes += track.packets * overhead.audio_packet_bytes;
  }
  plan.video_bytes = plan.target_bytes - plan.filesystem_bytes - audio_total - plan.extra_bytes -
                     plan.overhead_bytes;
  plan.encoder_bitrate_kbps = EncoderBitrateKbps(plan.video_bytes, inputs.length_seconds);
  return plan;
}

}  // namespace tovrate::plan
