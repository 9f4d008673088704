// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "media/film_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/file_type_posix.h"
#include "base/file_words.h"
#include "reader/film_facts.h"

namespace tovrate::media {

namespace {

using reader::EFilmError;

class FileBytes final : public FilmBytes {
 public:
  FileBytes(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() override { ::close(fd_); }

  std::int64_t Size() const override { return size_; }

  // pread takes its offset with each call and leaves the descriptor's own position alone, so
  // FilmInput's Peek and its packet reads can share one object. A signal that interrupts the read
  // before any byte arrives only repeats it; a short count is passed on as it is.
  std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t size) override {
    ssize_t read;
    do {
      read = ::pread(fd_, data, size, offset);
    } while (read < 0 && errno == EINTR);
    return read < 0 ? -errno : read;
  }

 private:
  int fd_;
  std::int64_t size_;
};

// Borrows the bytes and frees nothing.
class MemoryBytes final : public FilmBytes {
 public:
  MemoryBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::int64_t Size() const override { return static_cast<std::int64_t>(size_); }

  std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t size) override {
    // Clamping keeps size_ - from from wrapping below zero: of 10 bytes, 8 asked at offset 6 give
    // 4, and any asked at offset 12 give 0.
    const auto from = static_cast<std::size_t>(std::clamp<std::int64_t>(offset, 0, Size()));
    const std::size_t count = std::min(size, size_ - from);
    // An empty film may come with a null pointer, which memcpy must not get even for a count of 0.
    if (count > 0) {
      std::memcpy(data, data_ + from, count);
    }
    return static_cast<std::int64_t>(count);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace

std::unique_ptr<FilmBytes> OpenFilmFile(const char* path) {
  // Nothing but a regular file is opened: a device may act on being opened.
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes.
  if (::stat(path, &info) != 0) {
    throw EFilmError(FileErrorWords(errno));
  }
  if (const FileType type = FileTypeOf(info.st_mode); type != FileType::kRegular) {
    throw EFilmError(FileTypeWords(type));
  }
  // Non-blocking, so that what became a FIFO since opens at once; the open
  // file tells its type again, so nothing changes between look and read.
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    throw EFilmError(FileErrorWords(errno));
  }
  if (::fstat(fd, &info) != 0) {
    // Kept first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    throw EFilmError(FileErrorWords(error));
  }
  if (const FileType type = FileTypeOf(info.st_mode); type != FileType::kRegular) {
    ::close(fd);
    throw EFilmError(FileTypeWords(type));
  }
  // Until a FileBytes exists nothing owns fd, so a failed allocation has to close it here. The
  // size is fstat's, of the file actually opened.
  try {
    return std::make_unique<FileBytes>(fd, static_cast<std::int64_t>(info.st_size));
  } catch (...) {
    ::close(fd);
    throw;
  }
}

std::unique_ptr<FilmBytes> FilmInMemory(const std::uint8_t* data, std::size_t size) {
  return std::make_unique<MemoryBytes>(data, size);
}

}  // namespace tovrate::media
