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
#include "cli/exit_status.h"
#include "plan/file_check.h"
#include "plan/film_plan.h"

namespace tovrate::cli {

// The plan's own warnings: no room left for video; a track's packets
// assumed from its codec; an encoder whose overshoot is not known, so that
// no margin is kept for it; --size with --discs, whose meaning changed; no
// try of the encode made a file that fits.
enum class PlanWarningKind { kNoRoom, kPacketsAssumed, kMarginUnknown, kSizePerDisc, kNoFit };

struct Warning {
  using Kind = std::variant<TWarningKind, PlanWarningKind>;
  Kind kind;
  std::string text;  // its lines joined by "\n"
};

struct Failure {
  FailureKind kind;
  // The message as it follows "error: ", with the option it comes from in
  // front where there is one ("--size: 'abc' is not a number").
  std::string message;
};

// A plan's parts, as --container or --media asked for them.
struct PlanOutcome {
  double length_seconds = 0;
  plan::FrameRate frame_rate{25, 1};
  std::string target;     // what the target is: "cd90", "2 x dvd+r", "700 MiB"
  std::string container;  // "avi", "mkv (mkvmerge)", or "the largest of avi, mkv, mp4"
  std::string margin;     // what the margin is kept for: "x264 medium +1.30 % of the video; ..."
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
  bool AllFit() const {
    for (const CheckedFile& file : files) {
      if (!file.standing.Fits()) {
        return false;
      }
    }
    return whole.Fits();
  }
};

// What --encode made.
struct EncodeSummary {
  int tries = 0;                   // second passes run
  std::optional<int> kept_try;     // whose files took the output's names
  std::int64_t bitrate_kbps = 0;   // the kept try's, or the last one's
  std::vector<std::string> files;  // the output's names, one a disc
};

struct Outcome {
  // The report lines written, in order; fewer than six after an error.
  std::vector<std::string> report_lines;
  std::vector<Warning> warnings;
  std::optional<Failure> error;
  // A complete result that cannot be used: the oversize warning in the
  // strict mode, no room left in a plan, a checked file over, no try of
  // the encode that fits.
  bool usable = true;
  // Set in plan mode and by --check instead of the report lines.
  std::optional<PlanOutcome> plan;
  std::optional<CheckOutcome> check;
  std::optional<EncodeSummary> encode;
};

// The exit status of the run: its error's (ExitStatusOf), else kNotUsable
// or kUsable.
inline ExitStatus ExitStatusOf(const Outcome& outcome) {
  if (outcome.error) {
    return ExitStatusOf(outcome.error->kind);
  }
  return outcome.usable ? kUsable : kNotUsable;
}

}  // namespace tovrate::cli
