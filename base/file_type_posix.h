// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What kind of file a POSIX stat's mode names.
#pragma once

#include <sys/stat.h>

#include "base/file_words.h"

namespace tovrate {

inline FileType FileTypeOf(mode_t mode) {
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
  return S_ISSOCK(mode) ? FileType::kSocket : FileType::kOther;
}

}  // namespace tovrate
