// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/run.h"

#include <string>

#include "base/errors.h"
#include "base/file_length.h"
#include "calc/audio_source.h"
#include "calc/calculate_bitrate.h"
#include "calc/memory_calc_window.h"
#include "cli/strict_number.h"

namespace tovrate::cli {

namespace {

// A message box text on a terminal: each "\r" becomes a line break.
std::string TerminalText(std::string text) {
  for (char& c : text) {
    if (c == '\r') {
      c = '\n';
    }
  }
  return text;
}

// The option an error's input came from, or "" for an error of no input.
std::string ErrorOption(const Exception& error, const Options& options) {
  if (!error.Input()) {
    return "";
  }
  // A measured file's size is the audio size that --audio-file gave.
  if (*error.Input() == CalcInput::kAudioSize && options.audio_file) {
    return InputOptionName(CalcInput::kAudioFile);
  }
  return InputOptionName(*error.Input());
}

// Rewrites the number texts, which CheckStrictNumbers took, by the strict
// rule; the measured file's size is written with the separator already.
void ReadStrictNumbers(CalcInputs& inputs, bool measured) {
  inputs.target_size_text = StrictNumberText(inputs.target_size_text, CalcInput::kTargetSize);
  if (inputs.audio_mode == TAudioMode::amBitrate) {
    inputs.audio_bitrate_text =
        StrictNumberText(inputs.audio_bitrate_text, CalcInput::kAudioBitrate);
  } else if (inputs.audio_size_text && !measured) {
    inputs.audio_size_text = StrictNumberText(*inputs.audio_size_text, CalcInput::kAudioSize);
  }
}

}  // namespace

Outcome Calculate(const Options& options) {
  TMemoryCalcWindow window;
  window.inputs = options.inputs;

  Outcome outcome;
  window.on_warning = [&outcome](const TWarning& warning) {
    outcome.warnings.push_back({warning.kind, TerminalText(warning.text)});
  };
  try {
    // The numbers given come first: a usage error, whatever the files.
    if (!options.window_rules) {
      CheckStrictNumbers(options);
    }
    if (options.audio_file) {
      window.inputs.audio_size_text = FileSizeText(MeasureFileLength(*options.audio_file));
    }
    if (!options.window_rules) {
      ReadStrictNumbers(window.inputs, options.audio_file.has_value());
    }
    CalculateBitrate(window);
  } catch (const UsageError& error) {
    outcome.error = Failure{FailureKind::kUsage, error.what()};
  } catch (const Exception& error) {
    const std::string option = ErrorOption(error, options);
    const std::string prefix = option.empty() ? "" : option + ": ";
    outcome.error = Failure{FailureKindOf(error.Kind()), prefix + ErrorBoxText(error.what())};
  }
  outcome.report_lines = window.report_lines;
  if (!options.window_rules && !outcome.warnings.empty() &&
      outcome.warnings.back().kind == Warning::Kind(TWarningKind::kOversize)) {
    outcome.usable = false;
  }
  return outcome;
}

Outcome UsageOutcome(const UsageError& error) {
  Outcome outcome;
  outcome.error = Failure{FailureKind::kUsage, error.what()};
  return outcome;
}

}  // namespace tovrate::cli
