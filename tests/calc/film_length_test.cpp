// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/film_length.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tovrate {
namespace {

// Rows pair a length in seconds with what FilmDurationFields must make of it. A fraction counts as
// a whole second and carries over: 59.5 becomes 60, so 0:01:00. The longest length that fits is
// 99*3600 + 59*60 + 59 = 359999 seconds; 359999.01 would round up to 360000, which is 100 hours,
// and is kTooLong.
TEST(FilmLengthTest, FractionsRoundUpAndOnlyWhatTheFieldsHoldFits) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    double length;
    FilmLengthFit fit;
    std::int32_t hours, minutes, seconds;
  } cases[] = {
      {3725.3, FilmLengthFit::kFits, 1, 2, 6},
      {3725.0, FilmLengthFit::kFits, 1, 2, 5},
      {3725.000001, FilmLengthFit::kFits, 1, 2, 6},
      {5400.0, FilmLengthFit::kFits, 1, 30, 0},
      {59.5, FilmLengthFit::kFits, 0, 1, 0},
      {0.001, FilmLengthFit::kFits, 0, 0, 1},
      {359998.2, FilmLengthFit::kFits, 99, 59, 59},
      {359999.0, FilmLengthFit::kFits, 99, 59, 59},
      {359999.01, FilmLengthFit::kTooLong, 0, 0, 0},
      {1e300, FilmLengthFit::kTooLong, 0, 0, 0},
      {kInfinity, FilmLengthFit::kTooLong, 0, 0, 0},
      {0.0, FilmLengthFit::kUntold, 0, 0, 0},
      {-3.0, FilmLengthFit::kUntold, 0, 0, 0},
      {-kInfinity, FilmLengthFit::kUntold, 0, 0, 0},
      {std::nan(""), FilmLengthFit::kUntold, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " s");
    const FilmDuration duration = FilmDurationFields(c.length);
    EXPECT_EQ(duration.fit, c.fit);
    // The fields are checked in the rows that do not fit as well: there they must be zero.
    EXPECT_EQ(duration.hours, c.hours);
    EXPECT_EQ(duration.minutes, c.minutes);
    EXPECT_EQ(duration.seconds, c.seconds);
  }
}

}  // namespace
}  // namespace tovrate
