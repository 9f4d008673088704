// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Sums and products of the plan's counts, refused beyond 64 bits.
#pragma once

#include <cstdint>

#include "plan/plan_errors.h"

namespace tovrate::plan {

// a + b; throws EPlanTooLarge beyond a 64-bit count.
[[nodiscard]] inline std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    throw EPlanTooLarge();
  }
  return sum;
}

// a × b; throws EPlanTooLarge beyond a 64-bit count.
[[nodiscard]] inline std::int64_t CheckedMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    throw EPlanTooLarge();
  }
  return product;
}

}  // namespace tovrate::plan
