// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What the fuzz targets check with: a broken property ends the run, which
// libFuzzer reports with the input that broke it.
#pragma once

#include <cstdlib>

namespace tovrate::fuzz {

inline void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace tovrate::fuzz
