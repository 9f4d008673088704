// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/file_length.h"
#include "base/file_length_errno.h"

namespace tovrate {

namespace {

// An open descriptor that is closed when it goes out of scope, so that a
// failed length read never leaves the file open.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }

  int Fd() const { return fd_; }

  // Closes the file now; gives 0, or the errno of a failed close. Linux
  // releases the descriptor even when close reports EINTR, so it is never
  // retried and counts as done.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
      return errno;
    }
    return 0;
  }

 private:
  int fd_;
};

// Only the length is read, so reading is all that is asked. Non-blocking, so
// that a FIFO without a writer or a device opens at once instead of waiting.
int OpenForReading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::int64_t MeasureFileLength(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) {
    throw EInOutError(InOutErrorCodeForErrno(errno, path), CalcInput::kAudioFile);
  }
  OpenFile file(fd);
  struct stat info {};
  if (::fstat(file.Fd(), &info) != 0) {
    throw EInOutError(InOutErrorCodeForErrno(errno, path), CalcInput::kAudioFile);
  }
  // A folder opens for reading, but it is no file to measure.
  if (S_ISDIR(info.st_mode)) {
    throw EInOutError(InOutErrorCodeForErrno(EISDIR, path), CalcInput::kAudioFile);
  }
  if (const int error = file.Close(); error != 0) {
    throw EInOutError(InOutErrorCodeForErrno(error, path), CalcInput::kAudioFile);
  }
  return static_cast<std::int64_t>(info.st_size);
}

}  // namespace tovrate
