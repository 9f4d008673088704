// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A film's length as the hours, minutes and seconds fields show it.
#pragma once

#include <cstdint>

namespace tovrate {

// How a film's length goes into the fields.
enum class FilmLengthFit {
  kFits,     // the fields show it
  kUntold,   // the film tells no length: none above zero
  kTooLong,  // longer than the fields hold, 99:59:59
};

struct FilmDuration {
  FilmLengthFit fit = FilmLengthFit::kUntold;
  // The fields' values when it fits, else 0.
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
};

// The fields for a film of `length_seconds`: a fraction rounds up to the
// next whole second, as tovrate-calc's --length rounds it, so that the
// file never comes out larger than the target (3725.3 s gives 1:02:06).
// Zero, a negative length and NaN are untold; infinity is too long.
[[nodiscard]] FilmDuration FilmDurationFields(double length_seconds);

}  // namespace tovrate
