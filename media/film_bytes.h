// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The bytes a film is read from: a regular file, or bytes in memory (the
// fuzz target's). libavformat reads them only through FilmInput, which
// counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tovrate::media {

class FilmBytes {
 public:
  virtual ~FilmBytes() = default;
  // The number of bytes; fixed once opened.
  [[nodiscard]] virtual std::int64_t Size() const = 0;
  // Copies up to `size` bytes from `offset` (0 to Size()) to `data`; gives
  // how many (0 at the end), or -errno when reading failed.
  [[nodiscard]] virtual std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data,
                                            std::size_t size) = 0;
};

// The regular file at `path`, open for reading. Throws EFilmError in the
// words of base/file_words.h: "does not exist", "is a folder", "is not a
// regular file (a FIFO)", "cannot be read: permission denied", …
[[nodiscard]] std::unique_ptr<FilmBytes> OpenFilmFile(const char* path);

// The `size` bytes at `data`, which must outlive the result.
[[nodiscard]] std::unique_ptr<FilmBytes> FilmInMemory(const std::uint8_t* data, std::size_t size);

}  // namespace tovrate::media
