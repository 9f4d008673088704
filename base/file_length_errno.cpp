// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "base/file_length_errno.h"

#include <sys/stat.h>

#include <cerrno>

namespace tovrate {

namespace {

// Windows error codes, as the messages of EInOutError know them.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kSharingViolation = 32;
constexpr int kFilenameExceedsRange = 206;
constexpr int kIoDevice = 1117;

}  // namespace

bool ParentFolderExists(const std::string& path) {
  // Trailing slashes are skipped first: for "a/b/" end is 2, the slash before it is at 1, and the
  // folder is "a" rather than "a/b".
  std::string::size_type end = path.find_last_not_of('/');
  if (end == std::string::npos) {
    return true;  // "" and "/" lie in an existing folder
  }
  const std::string::size_type slash = path.rfind('/', end);
  std::string folder;
  if (slash == std::string::npos) {
    folder = ".";
  } else if (slash == 0) {
    // The substr below would give an empty path here, and stat fails on that.
    folder = "/";
  } else {
    folder = path.substr(0, slash);
  }
  struct stat info {};
  // stat follows symbolic links, so a link to a folder counts; a folder that stat cannot reach
  // counts as missing.
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int InOutErrorCodeForErrno(int errno_value, const std::string& path) {
  switch (errno_value) {
    case ENOENT:
      // ENOENT covers both a missing file and a missing folder, so the folder is looked up to tell
      // them apart. That stat may change errno, but errno_value is already a copy.
      return ParentFolderExists(path) ? kFileNotFound : kPathNotFound;
    case ENXIO:
    case ENODEV:
      return kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case ETXTBSY:
    case EBUSY:
    case EWOULDBLOCK:
      return kSharingViolation;
    case EIO:
      return kIoDevice;
    case ENAMETOOLONG:
      return kFilenameExceedsRange;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    default:
      return kAccessDenied;
  }
}

}  // namespace tovrate
