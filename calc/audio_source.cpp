// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/audio_source.h"

#include <algorithm>
#include <charconv>

#include "base/decimal_separator.h"

namespace tovrate {

namespace {

constexpr std::int64_t kBytesPerMegabyte = 1048576;

// Floor division for a positive divisor (C++ division truncates towards 0).
std::int64_t FloorDivide(std::int64_t dividend, std::int64_t divisor) {
  const std::int64_t quotient = dividend / divisor;
  return (dividend % divisor < 0) ? quotient - 1 : quotient;
}

std::string DecimalDigits(std::uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string_view BitrateScaleText(int position) {
  const int clamped = std::clamp(position, kBitrateScaleMin, kBitrateScaleMax);
  return kBitrateScaleTexts[static_cast<std::size_t>(clamped - kBitrateScaleMin)];
}

std::int64_t FileSizeThousandths(std::int64_t length) {
  // Whole megabytes and the rest apart, so 1000 x length cannot overflow.
  const std::int64_t megabytes = FloorDivide(length, kBytesPerMegabyte);
  const std::int64_t rest = length - megabytes * kBytesPerMegabyte;
  return megabytes * 1000 + FloorDivide(1000 * rest + kBytesPerMegabyte / 2 - 1, kBytesPerMegabyte);
}

std::string FileSizeText(std::int64_t length) {
  const std::int64_t thousandths = FileSizeThousandths(length);
  // |thousandths| stays far below 2^63, so the magnitude is safe to take.
  const auto magnitude = static_cast<std::uint64_t>(thousandths < 0 ? -thousandths : thousandths);

  std::string text = thousandths < 0 ? "-" : "";
  text += DecimalDigits(magnitude / 1000);
  std::uint64_t fraction = magnitude % 1000;
  if (fraction != 0) {
    int decimals = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --decimals;
    }
    std::string digits = DecimalDigits(fraction);
    digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += DecimalSeparatorText();
    text += digits;
  }
  return text;
}

}  // namespace tovrate
