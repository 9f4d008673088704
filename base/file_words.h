// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Why a file cannot be read, in the program's own words rather than the
// system's or a library's. Header-only: the film reader module, which
// links no library of ours, says the same.
#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace tovrate {

// What a path names, as far as reading it whole goes.
enum class FileType { kRegular, kFolder, kFifo, kDevice, kSocket, kOther };

// Why a file of `type` is not read: "is a folder", "is not a regular file
// (a FIFO)", …; "" for a regular file.
inline std::string FileTypeWords(FileType type) {
  switch (type) {
    case FileType::kRegular:
      return "";
    case FileType::kFolder:
      return "is a folder";
    case FileType::kFifo:
      return "is not a regular file (a FIFO)";
    case FileType::kDevice:
      return "is not a regular file (a device)";
    case FileType::kSocket:
      return "is not a regular file (a socket)";
    case FileType::kOther:
      break;
  }
  return "is not a regular file";
}

// The system's reason for `errno_value`, as it follows a colon: its first
// letter small ("input/output error").
inline std::string SystemReason(int errno_value) {
  std::string reason = std::generic_category().message(errno_value);
  if (!reason.empty() && reason.front() >= 'A' && reason.front() <= 'Z') {
    reason.front() = static_cast<char>(reason.front() - 'A' + 'a');
  }
  return reason;
}

// Why a file could not be looked at or opened for reading, for the errno
// of the failed step: "does not exist", "is a folder", "cannot be read:
// permission denied", or "cannot be read: " and the system's reason.
inline std::string FileErrorWords(int errno_value) {
  switch (errno_value) {
    case ENOENT:
    case ENOTDIR:
      return "does not exist";
    case EISDIR:
      return FileTypeWords(FileType::kFolder);
    case EACCES:
    case EPERM:
      return "cannot be read: permission denied";
    default:
      return "cannot be read: " + SystemReason(errno_value);
  }
}

}  // namespace tovrate
