// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/file_words.h"
#include "base/regular_file.h"

namespace tovrate {

namespace {

FileType TypeOf(mode_t mode) {
  if (S_ISREG(mode)) {
    return FileType::kRegular;
  }
  if (S_ISDIR(mode)) {
    return FileType::kFolder;
  }
  if (S_ISFIFO(mode)) {
    return FileType::kFifo;
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return FileType::kDevice;
  }
  if (S_ISSOCK(mode)) {
    return FileType::kSocket;
  }
  return FileType::kOther;
}

}  // namespace

void RequireRegularFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    throw EUnreadableFile(FileErrorWords(errno));
  }
  if (const FileType type = TypeOf(info.st_mode); type != FileType::kRegular) {
    throw EUnreadableFile(FileTypeWords(type));
  }
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    throw EUnreadableFile(FileErrorWords(errno));
  }
  ::close(fd);
}

}  // namespace tovrate
