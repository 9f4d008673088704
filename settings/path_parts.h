// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The parts of a POSIX path.
#pragma once

#include <string>
#include <string_view>

namespace tovrate {

// The folder part of `path`, without its last "/": "/" for "/x", "." for a
// bare name.
inline std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

// The last part of `path`, after its last "/".
inline std::string_view NameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace tovrate
