// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/frame_rate.h"

#include <cmath>

#include "plan/plan_errors.h"
#include "reader/film_facts.h"

namespace tovrate::plan {

namespace {

// What a film may tell as well.
constexpr std::int64_t kMaxFramesPerSecond = reader::kMaxFilmFramesPerSecond;

// A decimal whole number of digits only, below 10^12.
std::optional<std::int64_t> Digits(std::string_view text) {
  // Twelve digits keep the value far inside 64 bits, and also the product that Checked forms from
  // it. An empty text fails here, which rejects "25/" and "/1001".
  if (text.empty() || text.size() > 12) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<FrameRate> Checked(std::int64_t frames, std::int64_t seconds) {
  // Compares by multiplying instead of dividing, so a rate just above the limit is not rounded
  // down to it.
  if (frames <= 0 || seconds <= 0 || frames > kMaxFramesPerSecond * seconds) {
    return std::nullopt;
  }
  return FrameRate{frames, seconds};
}

}  // namespace

std::optional<FrameRate> ParseFrameRate(std::string_view text) {
  if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
    const auto frames = Digits(text.substr(0, slash));
    const auto seconds = Digits(text.substr(slash + 1));
    if (!frames || !seconds) {
      return std::nullopt;
    }
    return Checked(*frames, *seconds);
  }
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    const auto frames = Digits(text);
    return frames ? Checked(*frames, 1) : std::nullopt;
  }
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  // At most 3 digits before the point and 9 after it keep the scaled number below 10^12. "25." is
  // refused, while ".5" passes with a whole part of 0.
  if (fraction.empty() || fraction.size() > 9 || whole.size() > 3) {
    return std::nullopt;
  }
  const auto whole_value = whole.empty() ? std::optional<std::int64_t>(0) : Digits(whole);
  const auto fraction_value = Digits(fraction);
  if (!whole_value || !fraction_value) {
    return std::nullopt;
  }
  std::int64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    scale *= 10;
  }
  // "23.976" has a scale of 1000 and becomes 23976/1000; the fraction is not reduced.
  return Checked(*whole_value * scale + *fraction_value, scale);
}

std::int64_t FrameCount(double length_seconds, FrameRate rate) {
  // 60 s at 30000/1001 come to about 1798.2 frames, which WholeCount makes 1799.
  const long double frames = static_cast<long double>(length_seconds) * rate.frames / rate.seconds;
  return WholeCount(frames);
}

std::int64_t WholeCount(long double count) {
  // The negated comparison also catches NaN, for which every ordering is false; the cast below is
  // undefined for a value that 64 bits cannot hold.
  if (!(count < 9.0e18L)) {
    throw EPlanTooLarge();
  }
  return count > 0 ? static_cast<std::int64_t>(std::ceil(count)) : 0;
}

}  // namespace tovrate::plan
