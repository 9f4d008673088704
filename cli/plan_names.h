// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The names of the plan's tables as tovrate-calc writes them out: in its
// errors, its help and its report.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tovrate::cli {

// The rows' names with ", " between them, or `last` before the last name:
// "avi, mkv, mp4", or "avi, mkv or mp4" with `last` " or ".
template <typename Row>
std::string Names(std::span<const Row> rows, std::string_view last = ", ") {
  std::string names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      names += i + 1 == rows.size() ? last : ", ";
    }
    names += rows[i].name;
  }
  return names;
}

}  // namespace tovrate::cli
