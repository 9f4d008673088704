// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A frame rate as the encoder takes it: a whole or decimal number, or a
// fraction.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovrate::plan {

// frames / seconds frames a second, both above zero.
struct FrameRate {
  std::int64_t frames;
  std::int64_t seconds;
};

// Reads "25", "23.976" or "30000/1001": decimal digits, with at most one
// "." and up to 9 digits after it, or two whole numbers with "/" between
// them. Gives nothing for any other text, for zero and for a rate above
// 1000 frames a second.
std::optional<FrameRate> ParseFrameRate(std::string_view text);

// The frames of `length_seconds` at `rate`, the last part-frame counted.
// Throws EPlanTooLarge beyond a 64-bit count.
std::int64_t FrameCount(double length_seconds, FrameRate rate);

// `count` rounded up to a whole number (0 for none or less). Throws
// EPlanTooLarge from 9 * 10^18 on, and for NaN.
std::int64_t WholeCount(long double count);

}  // namespace tovrate::plan
