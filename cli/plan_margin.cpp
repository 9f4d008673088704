// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/plan_margin.h"

#include <charconv>

namespace tovrate::cli {

namespace {

// "+1.50 %", whatever the locale.
std::string PercentText(plan::PartsPerMillion overshoot) {
  // 32 characters hold any percentage of ordinary size. std::to_chars writes no terminating NUL,
  // so the text ends at result.ptr and nowhere else.
  char text[32];
  // Parts per million divided by 10000 are percent: 13000 becomes 1.3 and is written "+1.30 %".
  const auto result =
      std::to_chars(text, text + sizeof text, static_cast<double>(overshoot) / 10000,
                    std::chars_format::fixed, 2);
  std::string percent = "+";
  percent.append(text, result.ptr);
  return percent + " %";
}

// Without a format, std::to_chars gives the shortest text that reads back as the same double, so
// 5400.0 becomes "5400 s" and 0.5 becomes "0.5 s".
std::string SecondsText(double seconds) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, seconds);
  return std::string(text, result.ptr) + " s";
}

// `margin` with the margin of the tracks at a bitrate.
PlanMargin WithAudio(const PlanOptions& options, PlanMargin margin) {
  // Stays empty when the codec's overshoot is not known, which the caller can tell from a known
  // overshoot of 0.
  margin.audio = plan::AudioOvershoot(options.audio_codec);
  if (margin.audio) {
    // Starts with "; " because the video's part of the text is already there; MarginOf therefore
    // calls this last.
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

// The presets of the encoder that were measured: "veryfast, medium, slow".
std::string MeasuredPresets(const plan::VideoEncoderMargin& encoder) {
  std::string names;
  for (const plan::PresetMargin& preset : encoder.presets) {
    names += (names.empty() ? "" : ", ") + std::string(preset.preset);
  }
  return names;
}

}  // namespace

// Settles the video's margin first, falling back step by step: the preset's own figure, the worst
// measured preset, the figure at the shortest film measured, or 0 for an encoder without
// measurements. Each fallback adds a warning, so one plan can carry several.
PlanMargin MarginOf(const PlanOptions& options, double length_seconds, bool bitrate_tracks) {
  PlanMargin margin;
  const std::string& encoder = options.video_encoder;
  const std::string named = options.preset.empty() ? encoder : encoder + " " + options.preset;
  const auto measured = plan::FindVideoEncoderMargin(encoder);
  const auto preset = measured ? plan::FindPresetMargin(*measured, options.preset) : std::nullopt;
  // Must come before the lookups below, which dereference `measured` and need at least one preset
  // to pick the worst from. margin.video keeps its 0 here.
  if (!measured || measured->presets.empty()) {
    margin.text = encoder + ": none, not known";
    margin.warnings.push_back(
        {PlanWarningKind::kMarginUnknown,
         "no margin is kept for the video: " + encoder + ": " +
             std::string(measured ? measured->unknown_because : "it was not measured") +
             "; the file may come out larger than planned: check it with --check and encode "
             "again at its corrected bitrate"});
    return bitrate_tracks ? WithAudio(options, margin) : margin;
  }
  if (!preset) {
    // The worst of the presets measured stands for one that was not.
    margin.warnings.push_back({PlanWarningKind::kMarginUnknown,
                               encoder + "'s preset " + options.preset +
                                   " was not measured; the worst of the presets measured (" +
                                   MeasuredPresets(*measured) +
                                   ") is kept: check the file with --check"});
  }
  // Empty when there is no figure for a film of this length; the branch below then takes the one
  // at the shortest length measured.
  const auto overshoot = preset ? plan::VideoOvershoot(*preset, length_seconds)
                                : plan::WorstVideoOvershoot(*measured, length_seconds);
  if (overshoot) {
    margin.video = *overshoot;
  } else {
    const double shortest =
        preset ? plan::ShortestMeasured(*preset) : plan::ShortestMeasured(*measured);
    // A second lookup at a length that was measured; 0 stands in should that one be empty too.
    margin.video = preset ? plan::VideoOvershoot(*preset, shortest).value_or(0)
                          : plan::WorstVideoOvershoot(*measured, shortest).value_or(0);
    margin.warnings.push_back(
        {PlanWarningKind::kMarginUnknown,
         named + "'s margin was measured on films of " + SecondsText(shortest) + " and longer; a " +
             SecondsText(length_seconds) +
             " film may overshoot more than the margin kept: check the file with --check"});
  }
  // Names the preset asked for even where the figure comes from the worst of the others; the
  // warning above tells the two cases apart.
  margin.text = named + " " + PercentText(margin.video) + " of the video";
  return bitrate_tracks ? WithAudio(options, margin) : margin;
}

}  // namespace tovrate::cli
