// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A film opened through libavformat, which reads it through an AVIOContext
// of ours: every byte the libraries get is counted and none beyond the
// budget of the step is given, so that a damaged film ends the reading
// with an error instead of having gigabytes read; and the libraries open
// nothing else (a playlist or a film with references would have them read
// other files, or the network).
#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "media/film_bytes.h"

namespace tovrate::media {

class FilmInput {
 public:
  // Opens `bytes` as a film: probes its format (the extension of `name`
  // may point to one) and reads its headers, within the headers' budget
  // (kHeaderBytes and an eighth of the film) and libavformat's bounds on
  // probing. Throws EFilmError in the words of media/film_words.h, or the
  // budget's.
  FilmInput(std::unique_ptr<FilmBytes> bytes, const char* name);
  FilmInput(const FilmInput&) = delete;
  FilmInput& operator=(const FilmInput&) = delete;

  [[nodiscard]] AVFormatContext& Context() { return *context_; }
  [[nodiscard]] const AVFormatContext& Context() const { return *context_; }
  // The film's size in bytes.
  [[nodiscard]] std::int64_t Size() const { return bytes_->Size(); }
  // The bytes given to the libraries so far.
  [[nodiscard]] std::int64_t BytesRead() const { return read_; }

  // From now on the libraries get no byte beyond `total` bytes read in
  // all; a film that needs more is what `why` says.
  void Budget(std::int64_t total, std::string why);
  // Throws EFilmError when the budget refused the libraries a read: what
  // they make of it is not about the film.
  void ThrowIfOverBudget() const;
  // Throws EFilmError with `words`, or with the budget's reason or the
  // refusal of another file where one of those made the libraries fail.
  [[noreturn]] void Fail(const std::string& words) const;

  // Up to `size` bytes from `offset` for a look of our own at the film,
  // neither counted nor moving the libraries' place; how many were read.
  [[nodiscard]] std::int64_t Peek(std::int64_t offset, std::uint8_t* data, std::size_t size) const;

  // What the headers may read at most: probing reads 5 MB, MP4's index of
  // a two-hour film some 16 MB.
  static constexpr std::int64_t kHeaderBytes = 64LL << 20;
  // The largest block the libraries may allocate while any film is read,
  // in this process: an index of a four-hour film takes some 32 MiB, a
  // frame of 8K raw video 100 MB.
  static constexpr std::size_t kMaxAllocation = 128U << 20;

 private:
  static int ReadPacket(void* opaque, std::uint8_t* data, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);
  static int RefuseOpen(AVFormatContext* context, AVIOContext** io, const char* url, int flags,
                        AVDictionary** options);

  struct FreeIo {
    void operator()(AVIOContext* io) const;
  };
  struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
  };

  std::unique_ptr<FilmBytes> bytes_;
  std::int64_t position_ = 0;
  std::int64_t read_ = 0;
  std::int64_t budget_ = 0;
  std::string budget_why_;
  std::string over_budget_;  // the budget's reason, once it refused a read
  bool other_file_refused_ = false;
  // Closed before the AVIOContext it reads through.
  std::unique_ptr<AVIOContext, FreeIo> io_;
  std::unique_ptr<AVFormatContext, CloseInput> context_;
};

}  // namespace tovrate::media
