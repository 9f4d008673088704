// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/film_length.h"

#include <cmath>

#include "calc/duration_field.h"

namespace tovrate {

namespace {

// 99:59:59 comes to 359999 seconds.
constexpr double kLongestSeconds =
    (kHoursUpperBound * 60.0 + kMinutesUpperBound) * 60.0 + kSecondsUpperBound;

}  // namespace

FilmDuration FilmDurationFields(double length_seconds) {
  // Written as a negated comparison so that NaN, which compares false with everything, also ends
  // here.
  if (!(length_seconds > 0)) {
    return {};
  }
  const double whole = std::ceil(length_seconds);
  // Tested before the cast, because converting infinity or a double beyond the 32-bit range would
  // be undefined.
  if (whole > kLongestSeconds) {
    return {FilmLengthFit::kTooLong};
  }
  const auto seconds = static_cast<std::int32_t>(whole);
  return {FilmLengthFit::kFits, seconds / 3600, seconds / 60 % 60, seconds % 60};
}

}  // namespace tovrate
