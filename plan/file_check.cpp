// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/file_check.h"

#include <cmath>

#include "plan/plan_errors.h"

namespace tovrate::plan {

// Sets finished files against their space and works out the bitrate of a second encode. CheckFiles
// builds a standing for each file and one for their sum; AllFit asks both, because files that each
// fit one disc can still exceed the total.
double FileStanding::LeftPercent() const {
  if (usable_bytes <= 0) {
    return 0;
  }
  return static_cast<double>(LeftBytes()) * 100 / static_cast<double>(usable_bytes);
}

std::int64_t CorrectedBitrateKbps(long double made_at_kbps, std::int64_t video_payload_bytes,
                                  std::int64_t left_bytes) {
  const long double budget = static_cast<long double>(video_payload_bytes) + left_bytes;
  if (budget <= 0) {
    return 0;
  }
  // Made at 1000 with a payload of 700,000,000 bytes and 35,000,000 left, this gives 1000 x 735 /
  // 700 = 1050; with 70,000,000 over, 900.
  const long double kbps = std::floor(made_at_kbps * budget / video_payload_bytes);
  if (!(kbps < 9.0e18L)) {
    throw EPlanTooLarge();
  }
  return static_cast<std::int64_t>(kbps);
}

bool CheckResult::AllFit() const {
  for (const FileStanding& file : files) {
    if (!file.Fits()) {
      return false;
    }
  }
  return whole.Fits();
}

CheckResult CheckFiles(const std::vector<std::int64_t>& sizes, std::int64_t usable_bytes,
                       std::int64_t total_usable_bytes) {
  CheckResult result{{}, {0, total_usable_bytes}};
  for (const std::int64_t size : sizes) {
    result.files.push_back({size, usable_bytes});
    result.whole.size_bytes += size;
  }
  return result;
}

}  // namespace tovrate::plan
