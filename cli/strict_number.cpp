// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/strict_number.h"

#include <optional>

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "base/number_text.h"

namespace tovrate::cli {

namespace {

// `text` with "." standing for the decimal separator; no value when it
// holds both.
std::optional<std::string> Rewritten(std::string_view text) {
  const std::string& separator = DecimalSeparatorText();
  std::string rewritten(text);
  if (separator != ".") {
    if (text.find(separator) != std::string_view::npos &&
        text.find('.') != std::string_view::npos) {
      return std::nullopt;
    }
    rewritten.clear();
    for (const char c : text) {
      if (c == '.') {
        rewritten += separator;
      } else {
        rewritten += c;
      }
    }
  }
  return rewritten;
}

// A text that is no number is left alone.
void RefuseNegativeText(std::string_view text, CalcInput input, bool json) {
  const std::optional<std::string> rewritten = Rewritten(text);
  long double value = 0;
  if (rewritten && TryTextToNumber(*rewritten, value)) {
    RefuseNegative(value, text, input, json);
  }
}

}  // namespace

void RefuseNegative(long double value, std::string_view text, CalcInput input, bool json) {
  if (value < 0) {
    throw UsageError(InputOptionName(input) + ": '" + std::string(text) + "' is negative", json);
  }
}

std::string StrictNumberText(std::string_view text, CalcInput input) {
  const std::optional<std::string> rewritten = Rewritten(text);
  long double ignored = 0;
  if (!rewritten || !TryTextToNumber(*rewritten, ignored)) {
    throw EConvertError::InvalidFloat(std::string(text), input);
  }
  return *rewritten;
}

bool TryStrictNumber(std::string_view text, long double& value) {
  const std::optional<std::string> rewritten = Rewritten(text);
  return rewritten && TryTextToNumber(*rewritten, value);
}

void RefuseNegativeNumbers(const Options& options) {
  const CalcInputs& inputs = options.inputs;
  RefuseNegativeText(inputs.target_size_text, CalcInput::kTargetSize, options.json);
  if (inputs.audio_mode == TAudioMode::amBitrate) {
    RefuseNegativeText(inputs.audio_bitrate_text, CalcInput::kAudioBitrate, options.json);
  } else if (inputs.audio_size_text && !options.audio_file) {
    RefuseNegativeText(*inputs.audio_size_text, CalcInput::kAudioSize, options.json);
  }
}

}  // namespace tovrate::cli
