// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/film_plan.h"

#include <algorithm>
#include <cmath>

#include "plan/checked_math.h"
#include "plan/overhead_model.h"

namespace tovrate::plan {

// Shares out a target's bytes: PlanFilm takes off the file systems, extras, audio, container
// overhead and audio margin, holds back the video's margin from the rest, and turns what remains
// into a bitrate. The sums that could pass 64 bits go through checked additions, which keeps a
// wrapped total from looking like free room.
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

  FilmShape shape;
  shape.files = std::max<std::int64_t>(1, inputs.files);
  // One file's share of the space, held at 0 when the file systems take more than the target; the
  // overhead's index sizes depend on it.
  shape.file_bytes =
      std::max<std::int64_t>(0, (inputs.target_bytes - inputs.filesystem_bytes) / shape.files);
  shape.video_packets = FrameCount(inputs.length_seconds, inputs.frame_rate);
  shape.extra_files = inputs.extra_files;
  shape.extra_bytes = inputs.extra_bytes;
  shape.copied_into_avi = inputs.copied_into_avi;
  std::int64_t taken = CheckedAdd(plan.filesystem_bytes, plan.extra_bytes);
  for (const AudioTrack& track : inputs.audio) {
    plan.audio_bytes.push_back(track.bytes);
    taken = CheckedAdd(taken, track.bytes);
    shape.audio_packets.push_back(track.packets);
    plan.audio_margin_bytes =
        CheckedAdd(plan.audio_margin_bytes, plan::MarginBytes(track.bytes, track.overshoot));
  }
  // Has to come after the loop above, which fills the packet counts that the overhead is worked
  // out from.
  plan.overhead_bytes =
      inputs.overhead ? OverheadBytes(*inputs.overhead, shape) : LargestOverheadBytes(shape);
  const std::int64_t room = plan.target_bytes - CheckedAdd(CheckedAdd(taken, plan.overhead_bytes),
                                                           plan.audio_margin_bytes);
  // The margin is taken on the whole room: 700,000,000 bytes at 15000 keep back 10,500,000 and
  // leave 689,500,000, which over 6000 s is 919 kbit/s. A room of zero or less has no margin, so
  // video_bytes then shows the shortfall and the bitrate is 0.
  plan.video_margin_bytes = plan::MarginBytes(room, inputs.video_overshoot);
  plan.video_bytes = room - plan.video_margin_bytes;
  plan.encoder_bitrate_kbps = EncoderBitrateKbps(plan.video_bytes, inputs.length_seconds);
  return plan;
}

}  // namespace tovrate::plan
