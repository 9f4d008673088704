// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc's command line, then the calculation or the plan it asks for
// and both of its outputs. The input is the argument list, the arguments separated by
// NUL bytes. A command line that reads a file is not run: the fuzzer does
// not open files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/decimal_separator.h"
#include "cli/json_report.h"
#include "cli/options.h"
#include "cli/plan_report.h"
#include "cli/plan_run.h"
#include "cli/report_text.h"
#include "cli/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  tovrate::cli::Options options;
  try {
    options = tovrate::cli::ParseOptions(arguments);
  } catch (const tovrate::cli::UsageError& error) {
    tovrate::cli::JsonReport(tovrate::cli::UsageOutcome(error));
    return 0;
  }
  const tovrate::cli::PlanOptions& plan = options.plan;
  bool reads_files =
      options.audio_file || plan.source || !plan.extra_files.empty() || plan.Checking();
  for (const tovrate::cli::AudioTrackOption& track : plan.audio) {
    reads_files = reads_files || track.kind == tovrate::cli::AudioTrackOption::Kind::kFile;
  }
  if (reads_files || options.help || options.version) {
    return 0;
  }
  tovrate::SetDecimalSeparator(options.decimal_separator.value_or(U'.'));
  if (plan.Planning()) {
    const tovrate::cli::Outcome outcome = tovrate::cli::Plan(options);
    tovrate::cli::PlanText(outcome, options.bitrate_only);
    tovrate::cli::DiagnosticsText(outcome);
    tovrate::cli::PlanJson(outcome, false);
    tovrate::SetDecimalSeparator(U'.');
    return 0;
  }
  // The calculation records its errors in the outcome; anything thrown here
  // is a finding.
  const tovrate::cli::Outcome outcome = tovrate::cli::Calculate(options);
  tovrate::cli::ReportText(outcome, options.bitrate_only);
  tovrate::cli::DiagnosticsText(outcome);
  tovrate::cli::JsonReport(outcome);
  tovrate::SetDecimalSeparator(U'.');
  return 0;
}
