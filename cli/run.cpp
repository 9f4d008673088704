#include "cli/run.h"

#include <string>

#include "base/errors.h"
#include "base/file_length.h"
#include "base/number_text.h"
#include "calc/audio_source.h"
#include "calc/calc_texts.h"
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

std::string WarningKind(const std::string& text) {
  if (text == kZeroLengthWarning) {
    return "zero-length";
  }
  if (text == kNoFileWarning) {
    return "no-file";
  }
  return "oversize";
}

std::string ErrorKind(const Exception& error) {
  if (dynamic_cast<const EConvertError*>(&error) != nullptr) {
    return "conversion";
  }
  if (dynamic_cast<const EInOutError*>(&error) != nullptr) {
    return "file";
  }
  if (dynamic_cast<const EOverflow*>(&error) != nullptr) {
    return "overflow";
  }
  if (dynamic_cast<const EZeroDivide*>(&error) != nullptr) {
    return "zero-divide";
  }
  if (dynamic_cast<const EInvalidOp*>(&error) != nullptr) {
    return "invalid-operation";
  }
  return "error";
}

std::string AudioOption(const Options& options) {
  if (options.inputs.audio_mode == TAudioMode::amBitrate) {
    return "--audio-bitrate";
  }
  return options.audio_file ? "--audio-file" : "--audio-size";
}

// The option a conversion error comes from: the strict reading and the
// calculation both read the target size before the audio text, so a target
// size that is still no number is the one.
std::string ConvertErrorOption(const TMemoryCalcWindow& window, const Options& options) {
  long double ignored = 0;
  return TryTextToNumber(window.inputs.target_size_text, ignored) ? AudioOption(options) : "--size";
}

// Rewrites the number texts by the strict rule, in the calculation's order.
void ReadStrictNumbers(CalcInputs& inputs) {
  inputs.target_size_text = StrictNumberText(inputs.target_size_text);
  if (inputs.audio_mode == TAudioMode::amBitrate) {
    inputs.audio_bitrate_text = StrictNumberText(inputs.audio_bitrate_text);
  } else if (inputs.audio_size_text != kNoFileText) {
    inputs.audio_size_text = StrictNumberText(inputs.audio_size_text);
  }
}

}  // namespace

Outcome Calculate(const Options& options) {
  TMemoryCalcWindow window;
  window.inputs = options.inputs;

  Outcome outcome;
  window.on_warning = [&outcome](const std::string& text) {
    outcome.warnings.push_back({WarningKind(text), TerminalText(text)});
  };
  try {
    if (options.audio_file) {
      window.inputs.audio_size_text = FileSizeText(MeasureFileLength(*options.audio_file));
    }
    if (!options.window_rules) {
      ReadStrictNumbers(window.inputs);
    }
    CalculateBitrate(window);
  } catch (const Exception& error) {
    // Only measuring the audio file fails with a file error.
    std::string option;
    if (dynamic_cast<const EInOutError*>(&error) != nullptr) {
      option = "--audio-file";
    } else if (dynamic_cast<const EConvertError*>(&error) != nullptr) {
      option = ConvertErrorOption(window, options);
    }
    const std::string prefix = option.empty() ? "" : option + ": ";
    outcome.error = Failure{ErrorKind(error), prefix + ErrorBoxText(error.what())};
    outcome.status = kFailed;
  }
  outcome.report_lines = window.report_lines;
  if (!outcome.error && !options.window_rules && !outcome.warnings.empty() &&
      outcome.warnings.back().kind == "oversize") {
    outcome.status = kNotUsable;
  }
  return outcome;
}

Outcome UsageOutcome(const UsageError& error) {
  Outcome outcome;
  outcome.error = Failure{"usage", error.what()};
  outcome.status = kUsage;
  return outcome;
}

}  // namespace tovrate::cli
