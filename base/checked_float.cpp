// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/checked_float.h"

#include <cmath>

#include "base/errors.h"

namespace tovrate {

namespace {

// NaN needs its own test, as isinf is false for it.
double Checked(double result) {
  if (std::isnan(result)) {
    throw EInvalidOp();
  }
  if (std::isinf(result)) {
    throw EOverflow();
  }
  return result;
}

}  // namespace

double FormDouble(long double value) {
  if (std::isnan(value)) {
    throw EInvalidOp();
  }
  return Checked(static_cast<double>(value));
}

double CheckedSubtract(double a, double b) {
  return Checked(a - b);
}

double CheckedDivide(double a, double b) {
  // Settled before dividing: 1/0 would give an infinity, which Checked reports as an overflow.
  if (b == 0) {
    if (a == 0) {
      throw EInvalidOp();
    }
    throw EZeroDivide();
  }
  return Checked(a / b);
}

std::int64_t TruncToInt64(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The negated comparison also refuses NaN, which compares false with everything. The cast below
  // is undefined for values outside the 64-bit range.
  if (!(std::fabs(value) < kLimit)) {
    throw EInvalidOp();
  }
  return static_cast<std::int64_t>(value);
}

}  // namespace tovrate
