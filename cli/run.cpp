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
#include "plan/film_facts.h"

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

}  // namespace

std::string ErrorKind(const Exception& error) {
  if (dynamic_cast<const plan::EFilmError*>(&error) != nullptr) {
    return "film";
  }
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

namespace {

std::string AudioOption(const Options& options) {
  if (options.mode == TAudioMode::amBitrate) {
    return "--audio-bitrate";
  }
  return options.audio_file ? "--audio-file" : "--audio-size";
}

// The option a conversion error comes from: the strict reading and the
// calculation both read the target size before the audio text, so a target
// size that is still no number is the one.
std::string ConvertErrorOption(const TMemoryCalcWindow& window, const Options& options) {
  long double ignored = 0;
  return TryTextToNumber(window.target_size_text, ignored) ? AudioOption(options) : "--size";
}

// Rewrites the number texts by the strict rule, in the calculation's order.
void ReadStrictNumbers(TMemoryCalcWindow& window, const Options& options) {
  window.target_size_text = StrictNumberText(window.target_size_text);
  if (options.mode == TAudioMode::amBitrate) {
    window.audio_bitrate_text = StrictNumberText(window.audio_bitrate_text);
  } else if (window.audio_size_text != kNoFileText) {
    window.audio_size_text = StrictNumberText(window.audio_size_text);
  }
}

}  // namespace

Outcome Calculate(const Options& options) {
  TMemoryCalcWindow window;
  window.hours_text = options.hours_text;
  window.minutes_text = options.minutes_text;
  window.seconds_text = options.seconds_text;
  window.target_size_text = options.size_text;
  window.audio_mode = options.mode;
  window.audio_bitrate_text = options.audio_bitrate_text;
  window.audio_size_text = options.audio_size_text;

  Outcome outcome;
  window.on_warning = [&outcome](const std::string& text) {
    outcome.warnings.push_back({WarningKind(text), TerminalText(text)});
  };
  try {
    if (options.audio_file) {
      window.audio_size_text = FileSizeText(MeasureFileLength(*options.audio_file));
    }
    if (!options.window_rules) {
      ReadStrictNumbers(window, options);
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
