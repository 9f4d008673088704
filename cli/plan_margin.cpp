// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/plan_margin.h"

#include <charconv>

namespace tovrate::cli {

namespace {

// "+1.50 %", whatever the locale.
std::string PercentText(plan::PartsPerMillion overshoot) {
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, static_cast<double>(overshoot) / 10000,
                    std::chars_format::fixed, 2);
  std::string percent = "+";
  percent.append(text, result.ptr);
  return percent + " %";
}

std::string SecondsText(double seconds) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, seconds);
  return std::string(text, result.ptr) + " s";
}

}  // namespace

PlanMargin MarginOf(const PlanOptions& options, double length_seconds, bool bitrate_tracks) {
  PlanMargin margin;
  const std::string& encoder = options.video_encoder;
  const auto measured = plan::FindVideoEncoderMargin(encoder);
  if (!measured || measured->bands.empty()) {
    margin.text = encoder + ": none, not known";
    margin.warnings.push_back(
        {PlanWarningKind::kMarginUnknown,
         "no margin is kept for the video: " + encoder + ": " +
             std::string(measured ? measured->unknown_because : "it was not measured") +
             "; the file may come out larger than planned: check it with --check and encode "
             "again at its corrected bitrate"});
  } else if (const auto overshoot = plan::VideoOvershoot(*measured, length_seconds)) {
    margin.video = *overshoot;
    margin.text = encoder + " " + PercentText(margin.video) + " of the video";
  } else {
    margin.video = measured->bands.front().overshoot;
    margin.text = encoder + " " + PercentText(margin.video) + " of the video";
    margin.warnings.push_back(
        {PlanWarningKind::kMarginUnknown,
         encoder + "'s margin was measured on films of " +
             SecondsText(plan::ShortestMeasured(*measured)) + " and longer; a " +
             SecondsText(length_seconds) +
             " film may overshoot more than the margin kept: check the file with --check"});
  }
  if (!bitrate_tracks) {
    return margin;
  }
  margin.audio = plan::AudioOvershoot(options.audio_codec);
  if (margin.audio) {
    margin.text += "; " + options.audio_codec + " " + PercentText(*margin.audio) +
                   " of the audio at a bitrate";
  } else {
    margin.text += "; " + options.audio_codec + ": none, not known";
    margin.warnings.push_back(
        {PlanWarningKind::kMarginUnknown,
         "no margin is kept for the tracks at a bitrate: " + options.audio_codec + ": " +
             std::string(plan::AudioMarginUnknownBecause(options.audio_codec)) +
             "; the file may come out larger than planned: check it with --check"});
  }
  return margin;
}

}  // namespace tovrate::cli
