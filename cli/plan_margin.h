// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The encoders' margin of a plan: what --video-codec and --audio-codec
// overshoot, as measured, and the warnings where that is not known.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/outcome.h"
#include "cli/plan_options.h"
#include "plan/encoder_margin.h"

namespace tovrate::cli {

struct PlanMargin {
  plan::PartsPerMillion video = 0;
  // For the tracks still to be encoded at a bitrate; nothing when the
  // codec's overshoot is not known.
  std::optional<plan::PartsPerMillion> audio;
  // What the margin is kept for: "x264 medium +1.30 % of the video; aac
  // +0.40 % of the audio at a bitrate".
  std::string text;
  // margin-unknown, where no margin, one from longer films or one of other
  // presets is kept.
  std::vector<Warning> warnings;
};

// The margin of a two-pass encode of a `length_seconds` film by
// `options.video_encoder` at `options.preset`, with audio tracks at a bitrate by
// `options.audio_codec` when `bitrate_tracks`.
PlanMargin MarginOf(const PlanOptions& options, double length_seconds, bool bitrate_tracks);

}  // namespace tovrate::cli
