// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/report_text.h"

#include "base/lines.h"
#include "calc/calc_texts.h"

namespace tovrate::cli {

std::string ReportText(const Outcome& outcome, bool bitrate_only) {
  std::string text;
  for (const std::string& line : outcome.report_lines) {
    if (!bitrate_only) {
      text += line + '\n';
    } else if (line.starts_with(kBitrateLabel)) {
      text += line.substr(kBitrateLabel.size()) + '\n';
    }
  }
  return text;
}

std::string DiagnosticsText(const Outcome& outcome) {
  std::string text;
  for (const Warning& warning : outcome.warnings) {
    // Every line carries the prefix, the empty ones too, so that
    // grep '^warning:' finds the whole warning.
    for (const std::string& line : SplitLines(warning.text)) {
      text += "warning: " + line + '\n';
    }
  }
  if (outcome.error) {
    text += "error: " + outcome.error->message + '\n';
  }
  return text;
}

}  // namespace tovrate::cli
