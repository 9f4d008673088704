// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// An outcome as one JSON object, for programs.
#pragma once

#include <string>

#include "cli/outcome.h"

namespace tovrate::cli {

// One JSON object on one line, ending in a line break:
//   length_s, total_mb, audio_mb, video_mb, bitrate_kbps: the report's
//     values as numbers, read back from its lines with the current decimal
//     separator; null for a line the report did not get to;
//   report: the report lines;
//   warnings: [{"kind", "text"}], the text's lines joined by "\n";
//   error: null or {"kind", "message"}.
// JSON numbers always use ".".
std::string JsonReport(const Outcome& outcome);

}  // namespace tovrate::cli
