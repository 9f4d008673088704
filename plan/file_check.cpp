// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/file_check.h"

namespace tovrate::plan {

// Sets each file against one disc's limit and their sum against the whole target; with nothing
// usable the percentage is 0, not a division by zero.
double FileStanding::LeftPercent() const {
  if (usable_bytes <= 0) {
    return 0;
  }
  return static_cast<double>(LeftBytes()) * 100 / static_cast<double>(usable_bytes);
}

bool CheckResult::AllFit() const {
  for (const FileStanding& file : files) {
    if (!file.Fits()) {
      return false;
    }
  }
  // Two files of 60 fit discs of 100 but not a whole target of 110.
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
