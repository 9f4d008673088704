// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The options of the plan and the check: what they gather while the
// command line is read, and the checked values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/container.h"
#include "plan/frame_rate.h"
#include "plan/media.h"
#include "plan/muxer.h"

namespace tovrate::cli {

// One --audio-bitrate, --audio-size or --audio-file: in the plan, one track
// each.
struct AudioTrackOption {
  enum class Kind { kBitrate, kSize, kFile };
  Kind kind;
  std::string value;
};

// --encode and the options that go with it only.
struct EncodeOptions {
  std::string output;             // OUTPUT
  std::string ffmpeg = "ffmpeg";  // --ffmpeg
  std::string encoder_options;    // as given: split like a shell when the encode runs
  int tries = 3;
  bool force_bitrate = false;
  bool overwrite = false;
};

struct PlanOptions {
  std::optional<plan::Container> container;
  // With a container, the muxer that writes it: --muxer's, else the
  // container's first.
  std::optional<plan::Muxer> muxer;
  std::optional<plan::Medium> medium;
  std::int64_t discs = 1;
  std::optional<plan::FrameRate> frame_rate;
  std::int64_t samples_per_packet = 1024;  // AAC's
  // The codec of the tracks still to be encoded at a bitrate, and the
  // video's encoder: what they make beyond the bitrate is kept back.
  std::string audio_codec = "aac";
  std::string video_encoder = "x264";
  // The video encoder's preset: --preset's, else ffmpeg's default; empty
  // for an encoder without presets (vp9, svt-av1).
  std::string preset = "medium";
  std::vector<AudioTrackOption> audio;
  std::vector<std::string> extra_files;
  std::optional<std::string> source;
  std::vector<std::string> check_files;
  bool size_given = false;
  bool length_given = false;
  std::optional<EncodeOptions> encode;

  // --container or --media: a plan instead of the report.
  bool Planning() const { return (container || medium) && check_files.empty(); }
  bool Checking() const { return !check_files.empty(); }
  bool Encoding() const { return encode.has_value(); }
};

// What the command line says before the plan options are checked together.
struct PlanArguments {
  std::optional<std::string> container;
  std::optional<std::string> muxer;
  std::optional<std::string> media;
  std::optional<std::string> discs;
  std::optional<std::string> fps;
  std::optional<std::string> audio_codec;
  std::optional<std::string> video_codec;
  std::optional<std::string> preset;
  std::vector<std::string> plan_only;  // the plan-only options given, as "--name"
  std::optional<std::string> encode;
  // The options that go with --encode only, as "--name", and their values.
  std::vector<std::string> encode_only;
  std::optional<std::string> ffmpeg;
  std::optional<std::string> encoder_options;
  std::optional<std::string> tries;
  bool force_bitrate = false;
  bool overwrite = false;
};

// Checks the plan arguments and puts their values into `options`. Throws
// UsageError naming the option: an unknown medium, container, muxer or
// codec (listing the known names), a preset that the video encoder does
// not have (every one for vp9 and svt-av1), a muxer for a container it does not
// write or, without --container, one that writes only some, a number of discs
// that is no whole number from 1 to 99, a frame rate that is none, a
// plan-only option without --container or --media, a check without
// --media or --size, a plan without a frame rate or a source, a plan or
// check with --window-rules, and a check with --bitrate-only (a check has
// no one bitrate). --encode makes a plan of its own: it needs --source,
// takes its container from OUTPUT's extension where --container is not
// given, and refuses --check, --bitrate-only, --audio-size, a number of
// tries that is no
// whole number from 1 to 99 and extra files for a container without
// subtitles; its own options need it.
void CheckPlanArguments(const PlanArguments& arguments, bool window_rules, bool bitrate_only,
                        PlanOptions& options);

}  // namespace tovrate::cli
