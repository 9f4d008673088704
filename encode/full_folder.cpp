// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/full_folder.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tovrate::encode {

namespace {

// Below this much free room, a failed write is taken to have found the
// file system full: what the encoders write at once is far smaller.
constexpr std::uint64_t kFullBelowBytes = 1024 * 1024;

}  // namespace

bool FolderIsFull(const std::string& folder) {
  struct statvfs status {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &status) != 0) {
    return false;
  }
  const std::uint64_t free_bytes =
      static_cast<std::uint64_t>(status.f_bavail) * static_cast<std::uint64_t>(status.f_frsize);
  // f_files is 0 where the file system does not count its files.
  return free_bytes < kFullBelowBytes || (status.f_files > 0 && status.f_favail == 0);
}

bool TellsOfFullDevice(const std::string& message) {
  return message.find(std::strerror(ENOSPC)) != std::string::npos;
}

}  // namespace tovrate::encode
