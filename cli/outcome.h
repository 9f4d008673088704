// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What one run of tovrate-calc came to, before it is written out as text or
// as JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/calc_window.h"
#include "plan/file_check.h"
#include "plan/film_plan.h"

namespace tovrate::cli {

enum ExitStatus : int {
  kUsable = 0,     // a complete report that can be used
  kFailed = 1,     // a calculation or file error, or the output failed
  kUsage = 2,      // the command line cannot be run
  kNotUsable = 3,  // a complete report that ends with the oversize warning
};

// The plan's own warnings: no room left for video; a track's packets
// assumed from its codec; an encoder whose overshoot is not known, so that
// no margin is kept for it; --size with --discs, whose meaning changed.
enum class PlanWarningKind { kNoRoom, kPacketsAssumed, kMarginUnknown, kSizePerDisc };

struct Warning {
  using Kind = std::variant<TWarningKind, PlanWarningKind>;
  Kind kind;
  std::string text;  // its lines joined by "\n"
};

struct Failure {
  // "usage", "conversion", "file", "overflow", "zero-divide",
  // "invalid-operation", "film" or "program".
  std::string kind;
  // The message as it follows "error: ", with the option it comes from in
  // front where there is one ("--size: 'abc' is not a valid floating point
  // value.").
  std::string message;
};

// A plan's parts, as --container or --media asked for them.
struct PlanOutcome {
  double length_seconds = 0;
  plan::FrameRate frame_rate{25, 1};
  std::string target;     // what the target is: "cd90", "2 x dvd+r", "700 MiB"
  std::string container;  // "avi", "mkv (mkvmerge)", or "the largest of avi, mkv, mp4"
  std::string margin;     // what the margin is kept for: "x264 +1.5 % of the video, ..."
  plan::FilmPlan plan;
};

// One file of --check.
struct CheckedFile {
  std::string path;
  plan::FileStanding standing;
  // Measured in the file (size - the packets' payloads), where its index
  // or its statistics tell every packet.
  std::optional<std::int64_t> overhead_bytes;
  // The video bitrate that would fill the disc in a second encode.
  std::optional<std::int64_t> corrected_bitrate_kbps;
};

struct CheckOutcome {
  std::vector<CheckedFile> files;
  plan::FileStanding whole{0, 0};
};

struct Outcome {
  // The report lines written, in order; fewer than six after an error.
  std::vector<std::string> report_lines;
  std::vector<Warning> warnings;
  std::optional<Failure> error;
  ExitStatus status = kUsable;
  // Set in plan mode and by --check instead of the report lines.
  std::optional<PlanOutcome> plan;
  std::optional<CheckOutcome> check;
};

}  // namespace tovrate::cli
