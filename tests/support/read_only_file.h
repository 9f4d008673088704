// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Making a file that the program cannot open for writing, also when the
// tests run as root, whom permission bits do not stop.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tovrate {

// Sets or clears the immutable attribute of `path`; false when the file
// system or the process's privileges do not allow it.
inline bool SetImmutable(const std::string& path, bool immutable) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

inline bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the file or folder `path` refuse changes: a folder then takes no
// new file. Clears the write bits, or, for root, whom those do not stop,
// sets the immutable attribute. False when that cannot be done here.
inline bool MakeReadOnly(const std::string& path) {
  if (::geteuid() == 0) {
    return SetImmutable(path, true);
  }
  return ::chmod(path.c_str(), IsFolder(path) ? 0555 : 0444) == 0;
}

// Undoes MakeReadOnly, so the file or folder can be removed.
inline void UndoReadOnly(const std::string& path) {
  if (::geteuid() == 0) {
    SetImmutable(path, false);
  } else {
    ::chmod(path.c_str(), IsFolder(path) ? 0755 : 0644);
  }
}

}  // namespace tovrate
