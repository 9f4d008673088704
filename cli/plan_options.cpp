// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/plan_options.h"

#include <vector>

#include "cli/options.h"
#include "cli/plan_names.h"
#include "plan/audio_codec.h"
#include "plan/video_encoder.h"

namespace tovrate::cli {

namespace {

// Refuses `muxer` for the container given, or without one when the muxer
// does not write every container.
void CheckMuxerWrites(const plan::Muxer& muxer, const std::optional<plan::Container>& given) {
  const std::vector<plan::Container> written = plan::ContainersWrittenBy(muxer.name);
  const bool writes = given ? given->OverheadBy(muxer.name).has_value()
                            : written.size() == plan::Containers().size();
  if (!writes) {
    throw UsageError("--muxer: " + std::string(muxer.name) + " needs --container " +
                     Names(std::span<const plan::Container>(written), " or "));
  }
}

std::int64_t CheckedDiscs(const std::string& text) {
  if (text.empty() || text.size() > 2 ||
      text.find_first_not_of("0123456789") != std::string::npos || text == "0" || text == "00") {
    throw UsageError("--discs: '" + text + "' is not a whole number from 1 to 99");
  }
  return std::stoll(text);
}

}  // namespace

void CheckPlanArguments(const PlanArguments& arguments, bool window_rules, bool bitrate_only,
                        PlanOptions& options) {
  if (arguments.media) {
    options.medium = plan::FindMedium(*arguments.media);
    if (!options.medium) {
      throw UsageError("--media: unknown medium '" + *arguments.media + "' (" +
                       Names(plan::Media()) + ")");
    }
  }
  if (arguments.container) {
    options.container = plan::FindContainer(*arguments.container);
    if (!options.container) {
      throw UsageError("--container: unknown container '" + *arguments.container + "' (" +
                       Names(plan::Containers()) + ")");
    }
  }
  if (arguments.muxer) {
    options.muxer = plan::FindMuxer(*arguments.muxer);
    if (!options.muxer) {
      throw UsageError("--muxer: unknown muxer '" + *arguments.muxer + "' (" +
                       Names(plan::Muxers()) + ")");
    }
    CheckMuxerWrites(*options.muxer, options.container);
  } else if (options.container) {
    options.muxer = plan::FindMuxer(options.container->writers.front().muxer);
  }
  if (arguments.discs) {
    options.discs = CheckedDiscs(*arguments.discs);
  }
  if (arguments.fps) {
    options.frame_rate = plan::ParseFrameRate(*arguments.fps);
    if (!options.frame_rate) {
      throw UsageError("--fps: '" + *arguments.fps +
                       "' is not a frame rate (25, 23.976, 30000/1001)");
    }
  }
  if (arguments.audio_codec) {
    const auto codec = plan::FindAudioCodec(*arguments.audio_codec);
    if (!codec) {
      throw UsageError("--audio-codec: unknown codec '" + *arguments.audio_codec + "' (" +
                       Names(plan::AudioCodecs()) + ")");
    }
    options.samples_per_packet = codec->samples_per_packet;
    options.audio_codec = codec->name;
  }
  if (arguments.video_codec) {
    const auto encoder = plan::FindVideoEncoder(*arguments.video_codec);
    if (!encoder) {
      throw UsageError("--video-codec: unknown encoder '" + *arguments.video_codec + "' (" +
                       Names(plan::VideoEncoders()) + ")");
    }
    options.video_encoder = encoder->name;
  }

  if (options.Checking()) {
    if (!options.medium && !options.size_given) {
      throw UsageError("--check: needs --media or --size");
    }
    if (bitrate_only) {
      throw UsageError("--bitrate-only: does not go with --check");
    }
  } else if (!options.Planning()) {
    if (!arguments.plan_only.empty()) {
      throw UsageError(arguments.plan_only.front() + ": needs --container or --media");
    }
    return;
  } else if (!options.frame_rate && !options.source) {
    throw UsageError("--fps: a plan needs the frame rate, or --source");
  }
  if (window_rules) {
    throw UsageError(std::string("--window-rules: does not go with ") +
                     (options.Checking() ? "--check" : "a plan"));
  }
  if (options.medium && options.size_given) {
    throw UsageError("--size: does not go with --media");
  }
}

}  // namespace tovrate::cli
