// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/length_option.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "cli/options.h"

namespace tovrate::cli {

namespace {

// 2147483647, the largest result the return type holds. One more serves as the mark for "too
// long", which is why the sums are made in 64 bits.
constexpr std::uint64_t kMaxSeconds = std::numeric_limits<std::int32_t>::max();

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Gives one part more than there are colons, empty ones included: "1::5" gives "1", "" and "5",
// and an empty text one empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> SplitAtColons(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = text.find(':', start);
    // For the last part `colon` is npos; the count is then larger than what remains, and substr
    // stops at the end.
    parts.push_back(text.substr(start, colon - start));
    if (colon == std::string_view::npos) {
      return parts;
    }
    start = colon + 1;
  }
}

// Refuses an empty part, a sign and a blank, so DigitsValue gets digits only.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits as a number, saturated just above kMaxSeconds: anything larger
// makes the length too long anyway.
std::uint64_t DigitsValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char c : digits) {
    // Limiting at each step keeps the product far below the 64-bit bound, however many digits
    // come.
    value = std::min(value * 10 + static_cast<std::uint64_t>(c - '0'), kMaxSeconds + 1);
  }
  return value;
}

}  // namespace

std::int32_t StrictLengthSeconds(std::string_view text) {
  const std::vector<std::string_view> parts = SplitAtColons(text);
  if (parts.size() > 3) {
    throw UsageError("--length: " + Quoted(text) + " is not H:M:S, M:S or seconds");
  }
  std::string_view seconds_part = parts.back();
  std::string_view fraction;
  // Looked for in the last part only; in "1.5:00" the point stays in the minutes and fails the
  // digit check below.
  if (const std::size_t point = seconds_part.find('.'); point != std::string_view::npos) {
    fraction = seconds_part.substr(point + 1);
    // Both sides need a digit, so ".5" and "5." are refused.
    if (!AllDigits(seconds_part.substr(0, point)) || !AllDigits(fraction)) {
      throw UsageError("--length: " + Quoted(seconds_part) + " is not a number of seconds");
    }
    seconds_part = seconds_part.substr(0, point);
  }
  // Hours, minutes and seconds from the right; the first part is unbounded.
  constexpr std::uint64_t kFactors[] = {1, 60, 3600};
  // Two names are enough: the check for 60 skips the first part, so with at most three parts
  // `from_right` is 0 or 1 there.
  constexpr const char* kNames[] = {"seconds", "minutes"};
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t from_right = parts.size() - 1 - i;
    const std::string_view part = from_right == 0 ? seconds_part : parts[i];
    if (!AllDigits(part)) {
      throw UsageError("--length: " + Quoted(part) + " is not a whole number");
    }
    const std::uint64_t value = DigitsValue(part);
    // "90:00" passes as 5400 seconds, since 90 is the first part; "1:90:00" fails.
    if (i > 0 && value >= 60) {
      throw UsageError("--length: " + Quoted(text) + ": " + kNames[from_right] +
                       " must be below 60");
    }
    total = std::min(total + value * kFactors[from_right], kMaxSeconds + 1);
  }
  // Rounded before the two range checks, so "0.5" becomes 1 and is accepted, while "2147483647.5"
  // becomes too long. An empty or all-zero fraction adds nothing.
  if (fraction.find_first_not_of('0') != std::string_view::npos) {
    ++total;
  }
  if (total == 0) {
    throw UsageError("--length: " + Quoted(text) +
                     " is zero; the length must be at least 1 second");
  }
  if (total > kMaxSeconds) {
    throw UsageError("--length: " + Quoted(text) + " is longer than " +
                     std::to_string(kMaxSeconds) + " seconds");
  }
  return static_cast<std::int32_t>(total);
}

WindowLength SplitWindowLength(std::string_view text) {
  const std::vector<std::string_view> parts = SplitAtColons(text);
  if (parts.size() != 3) {
    throw UsageError("--length: " + Quoted(text) +
                     " is not H:M:S; with --window-rules it takes the three fields, "
                     "for example 1:30:00");
  }
  // Copied, because the parts are views into `text`. Their content is not checked: "1::" gives
  // empty minutes and seconds.
  return {std::string(parts[0]), std::string(parts[1]), std::string(parts[2])};
}

}  // namespace tovrate::cli
