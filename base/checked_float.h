// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Floating-point steps that raise errors instead of giving infinities or
// undefined values. An underflow gives zero (or a denormal) without error.
#pragma once

#include <cstdint>

namespace tovrate {

// Rounds an extended intermediate to double. Throws EOverflow when it lies
// beyond the double range and EInvalidOp for NaN.
double FormDouble(long double value);

// a - b. Throws EOverflow when the difference lies beyond the double range.
double CheckedSubtract(double a, double b);

// a / b. Throws EZeroDivide for a non-zero a over zero, EInvalidOp for 0/0,
// and EOverflow when the quotient lies beyond the double range.
double CheckedDivide(double a, double b);

// Truncates toward zero. Throws EInvalidOp when the magnitude is 2^63 or
// more (or for NaN): 933.93 -> 933, -75.85 -> -75.
std::int64_t TruncToInt64(double value);

}  // namespace tovrate
