// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The plan's own error.
#pragma once

#include "base/errors.h"

namespace tovrate::plan {

// Sizes or packet counts beyond any file, whose bytes no 64-bit count holds.
class EPlanTooLarge : public Exception {
 public:
  EPlanTooLarge() : Exception("the sizes add up to more than 2^63 bytes") {}
  ErrorKind Kind() const override { return ErrorKind::kOverflow; }
};

}  // namespace tovrate::plan
