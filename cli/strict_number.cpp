// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/strict_number.h"

#include <optional>

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "base/number_text.h"
#include "cli/size_option.h"

namespace tovrate::cli {

namespace {

// Checks the sizes and bitrates of a command line and turns each refusal into a UsageError that
// names the option and quotes the text. StrictNumber passes the text through Rewritten, reads the
// result with ReadNumberText and, when the reader refuses it, has WhyNoNumber find the reason in
// the text before rewriting. The decimal separator is looked up on each call, so the same text may
// be taken under one separator and refused under another. CheckStrictNumbers runs these readings
// for their errors alone and drops the values.
constexpr const char* kTooLarge = "is too large (at most 1e15)";

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string_view text, char from, std::string_view to) {
  std::string replaced;
  for (const char c : text) {
    if (c == from) {
      replaced += to;
    } else {
      replaced += c;
    }
  }
  return replaced;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  // The length counts from the first to the last non-blank: "  12 " has them at 2 and 3, so 3 - 2
  // + 1 = 2 characters stay.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// `text` without blanks around it and without a sign, ASCII letters in
// lower case.
std::string Bare(std::string_view text) {
  text = Trimmed(text);
  // Takes off one sign at most, so "-Inf" becomes "inf" while "--5" keeps its second sign.
  if (text.starts_with('+') || text.starts_with('-')) {
    text.remove_prefix(1);
  }
  std::string bare;
  for (const char c : text) {
    bare += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return bare;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted.append(text);
  return quoted += '\'';
}

// What is wrong with `text`, which the reader refused, in words that follow
// the quoted text.
std::string WhyNoNumber(std::string_view text, NumberReading reading) {
  const std::string bare = Bare(text);
  if (bare == "nan") {
    return "is not a number";
  }
  if (bare == "inf" || bare == "infinity") {
    return "is not a finite number";
  }
  if (bare.starts_with("0x") || bare.starts_with('$')) {
    return "is not a decimal number";
  }
  const std::string& separator = DecimalSeparatorText();
  if (reading == NumberReading::kOutOfRange) {
    // Bare has dropped the sign, so it is looked for in the trimmed text.
    if (Trimmed(text).starts_with('-')) {
      return "is negative";
    }
    // A negative exponent, as in "1e-9999", means the number is too small for the type, where "too
    // large" would mislead.
    return bare.find("e-") != std::string::npos ? "is out of range" : kTooLarge;
  }
  if (separator != "," && text.find(',') != std::string_view::npos) {
    long double ignored = 0;
    // Trial reading: with "." as separator, "1,5" becomes "1.5". If that reads, the comma was the
    // only trouble and the message names the separator.
    if (TryTextToNumber(Replaced(Replaced(text, '.', separator), ',', separator), ignored)) {
      return "has ',' but the decimal separator is '" + separator + "'";
    }
  }
  return "is not a number";
}

// The text with "." standing for the separator, or a refusal quoting
// `given`.
std::string Rewritten(std::string_view text, CalcInput input, std::string_view given) {
  const std::string& separator = DecimalSeparatorText();
  // Replacing "." would blur the two marks: with "," as separator, "1.234,5" would turn into
  // "1,234,5".
  if (separator != "." && text.find(separator) != std::string_view::npos &&
      text.find('.') != std::string_view::npos) {
    throw UsageError(InputOptionName(input) + ": " + Quoted(given) + " has both '.' and '" +
                     separator + "'");
  }
  return separator == "." ? std::string(text) : Replaced(text, '.', separator);
}

}  // namespace

long double StrictNumber(std::string_view text, CalcInput input,
                         std::optional<std::string_view> given) {
  const std::string rewritten = Rewritten(text, input, given.value_or(text));
  long double value = 0;
  const NumberReading reading = ReadNumberText(rewritten, value);
  std::string why;
  if (reading != NumberReading::kRead) {
    why = WhyNoNumber(text, reading);
  } else if (value < 0) {
    why = "is negative";
  } else if (value > kLargestStrictNumber) {
    why = kTooLarge;
  } else {
    return value;
  }
  throw UsageError(InputOptionName(input) + ": " + Quoted(given.value_or(text)) + " " + why);
}

bool IsStrictNumber(std::string_view text) {
  const std::string& separator = DecimalSeparatorText();
  if (separator != "." && text.find(separator) != std::string_view::npos &&
      text.find('.') != std::string_view::npos) {
    return false;
  }
  long double ignored = 0;
  const std::string rewritten =
      separator == "." ? std::string(text) : Replaced(text, '.', separator);
  // Out of range still counts as a number here, so negative and too large texts give true although
  // StrictNumber throws for them.
  return ReadNumberText(rewritten, ignored) != NumberReading::kNoNumber;
}

std::string StrictNumberText(std::string_view text, CalcInput input) {
  // Called for its exceptions: Rewritten by itself refuses nothing but mixed separators.
  StrictNumber(text, input);
  return Rewritten(text, input, text);
}

void CheckStrictNumbers(const Options& options) {
  const CalcInputs& inputs = options.inputs;
  const PlanOptions& plan = options.plan;
  if (!plan.Planning() && !plan.Checking()) {
    StrictNumber(inputs.target_size_text, CalcInput::kTargetSize);
    if (inputs.audio_mode == TAudioMode::amBitrate) {
      StrictNumber(inputs.audio_bitrate_text, CalcInput::kAudioBitrate);
    } else if (inputs.audio_size_text && !options.audio_file) {
      StrictNumber(*inputs.audio_size_text, CalcInput::kAudioSize);
    }
    return;
  }
  if (!plan.medium) {
    // The size is dropped; the call is made for what it refuses. With a medium the target text is
    // not read at all.
    static_cast<void>(PlanSizeBytes(inputs.target_size_text));
  }
  for (const AudioTrackOption& track : plan.audio) {
    if (track.kind == AudioTrackOption::Kind::kBitrate) {
      StrictNumber(track.value, CalcInput::kAudioBitrate);
    } else if (track.kind == AudioTrackOption::Kind::kSize) {
      StrictNumber(track.value, CalcInput::kAudioSize);
    }
  }
}

}  // namespace tovrate::cli
