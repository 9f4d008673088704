// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/file_type_posix.h"
#include "base/file_words.h"
#include "base/regular_file.h"

namespace tovrate {

// Asks stat for the type first, then makes a trial open for reading and closes it at once, so the
// caller gets no descriptor.
void RequireRegularFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    throw EUnreadableFile(FileErrorWords(errno));
  }
  if (const FileType type = FileTypeOf(info.st_mode); type != FileType::kRegular) {
    throw EUnreadableFile(FileTypeWords(type));
  }
  int fd;
  do {
    // If the path becomes a FIFO after the stat, O_NONBLOCK keeps this open from waiting for a
    // writer.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    throw EUnreadableFile(FileErrorWords(errno));
  }
  ::close(fd);
}

}  // namespace tovrate
