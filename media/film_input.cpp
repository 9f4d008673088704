// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "media/film_input.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

#include "media/film_words.h"
#include "reader/film_facts.h"

namespace tovrate::media {

namespace {

using reader::EFilmError;

constexpr int kBufferSize = 32768;

// libavformat's own bounds on probing, set here since they bound every
// read of a film: 5 MB and 5 s of packets to find the streams, 2500
// packets at most, 1 MiB to tell the format.
constexpr std::int64_t kProbeBytes = 5000000;
constexpr std::int64_t kProbeMicroseconds = 5000000;
constexpr int kProbePackets = 2500;
constexpr int kFormatProbeBytes = 1 << 20;

// The libraries' messages are not ours to print; formatting them costs as
// well (a message per sample of a large index).
void NoMessage(void*, int, const char*, va_list) {}

// Quiet libraries, and no allocation larger than kMaxAllocation: a demuxer
// allocates what a size in the film tells before it reads that much (a
// WAV's INFO tag of 2 GB in a file of 200 bytes), so the film's word
// would be the memory taken.
void SetUpTheLibraries() {
  static std::once_flag set_up;
  std::call_once(set_up, [] {
    av_log_set_level(AV_LOG_QUIET);
    av_log_set_callback(NoMessage);
    av_max_alloc(FilmInput::kMaxAllocation);
  });
}

constexpr const char* kListsOtherFiles = "lists other files, which the film reader does not open";

bool NamedIn(const AVInputFormat& format, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), std::string_view(format.name)) != names.end();
}

// Why the film reader does not open what `format` reads, or nullptr.
const char* NoFilm(const AVInputFormat& format) {
  // Playlists and scripts name the files to be read.
  if (NamedIn(format, {"concat", "hls", "dash", "imf", "sdp"})) {
    return kListsOtherFiles;
  }
  // These show a text file or ANSI art as a film of the text being typed:
  // tty takes .txt, .nfo, .asc, .ans, .diz and the like by their extension
  // alone, the others are text-mode pictures.
  if (NamedIn(format, {"tty", "bin", "xbin", "adf", "idf"})) {
    return "not a film file: it holds text";
  }
  return nullptr;
}

// a + b, at most the largest int64_t.
std::int64_t SaturatedSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

}  // namespace

void FilmInput::FreeIo::operator()(AVIOContext* io) const {
  // The context may have replaced the buffer it was given.
  av_freep(&io->buffer);
  avio_context_free(&io);
}

FilmInput::FilmInput(std::unique_ptr<FilmBytes> bytes, const char* name)
    : bytes_(std::move(bytes)) {
  SetUpTheLibraries();
  Budget(SaturatedSum(kHeaderBytes, Size() / 8), "is damaged: its headers take more than " +
                                                     std::to_string(kHeaderBytes >> 20) +
                                                     " MiB and an eighth of the file");
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
  if (buffer == nullptr) {
    throw std::bad_alloc();
  }
  io_.reset(avio_alloc_context(buffer, kBufferSize, 0, this, ReadPacket, nullptr, Seek));
  if (!io_) {
    av_free(buffer);
    throw std::bad_alloc();
  }
  AVFormatContext* context = avformat_alloc_context();
  if (context == nullptr) {
    throw std::bad_alloc();
  }
  context->pb = io_.get();
  context->flags |= AVFMT_FLAG_CUSTOM_IO;
  context->io_open = RefuseOpen;
  context->opaque = this;
  context->probesize = kProbeBytes;
  context->max_analyze_duration = kProbeMicroseconds;
  context->max_probe_packets = kProbePackets;
  context->format_probesize = kFormatProbeBytes;
  AVDictionary* options = nullptr;
  // The samples as stored, not as an edit list would play them.
  av_dict_set(&options, "ignore_editlist", "1", 0);
  // No protocol for what opens films of its own past io_open (a concat
  // list): it would read other files than the one given.
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  // The format first, as the open would probe it: a list of other files
  // is no film, and the libraries are not to open what it lists; nor is
  // a text file, whatever its extension makes of it.
  const AVInputFormat* format = nullptr;
  if (const int code =
          av_probe_input_buffer2(io_.get(), &format, name, nullptr, 0, kFormatProbeBytes);
      code < 0) {
    avformat_free_context(context);
    av_dict_free(&options);
    Fail(OpenFailureWords(code));
  }
  if (const char* why = NoFilm(*format)) {
    avformat_free_context(context);
    av_dict_free(&options);
    throw EFilmError(why);
  }
  // A failed open frees the context, though not our AVIOContext.
  const int code = avformat_open_input(&context, name, format, &options);
  av_dict_free(&options);
  if (code < 0) {
    Fail(OpenFailureWords(code));
  }
  context_.reset(context);
  ThrowIfOverBudget();
}

void FilmInput::Budget(std::int64_t total, std::string why) {
  budget_ = total;
  budget_why_ = std::move(why);
}

void FilmInput::ThrowIfOverBudget() const {
  if (!over_budget_.empty()) {
    throw EFilmError(over_budget_);
  }
}

void FilmInput::Fail(const std::string& words) const {
  ThrowIfOverBudget();
  if (other_file_refused_) {
    throw EFilmError(kListsOtherFiles);
  }
  throw EFilmError(words);
}

std::int64_t FilmInput::Peek(std::int64_t offset, std::uint8_t* data, std::size_t size) const {
  const std::int64_t read = bytes_->ReadAt(offset, data, size);
  return std::max<std::int64_t>(read, 0);
}

int FilmInput::ReadPacket(void* opaque, std::uint8_t* data, int size) {
  auto& input = *static_cast<FilmInput*>(opaque);
  if (size <= 0) {
    return 0;
  }
  if (input.position_ >= input.Size()) {
    return AVERROR_EOF;
  }
  const std::int64_t allowed = input.budget_ - input.read_;
  if (allowed <= 0) {
    if (input.over_budget_.empty()) {
      input.over_budget_ = input.budget_why_;
    }
    return AVERROR_EXIT;
  }
  const std::int64_t read = input.bytes_->ReadAt(
      input.position_, data, static_cast<std::size_t>(std::min<std::int64_t>(size, allowed)));
  if (read < 0) {
    return AVERROR(static_cast<int>(-read));
  }
  if (read == 0) {
    return AVERROR_EOF;
  }
  input.position_ += read;
  input.read_ += read;
  return static_cast<int>(read);
}

std::int64_t FilmInput::Seek(void* opaque, std::int64_t offset, int whence) {
  auto& input = *static_cast<FilmInput*>(opaque);
  std::int64_t from = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return input.Size();
    case SEEK_SET:
      break;
    case SEEK_CUR:
      from = input.position_;
      break;
    case SEEK_END:
      from = input.Size();
      break;
    default:
      return AVERROR(EINVAL);
  }
  std::int64_t position = 0;
  if (__builtin_add_overflow(from, offset, &position) || position < 0) {
    return AVERROR(EINVAL);
  }
  input.position_ = position;
  return position;
}

int FilmInput::RefuseOpen(AVFormatContext* context, AVIOContext**, const char*, int,
                          AVDictionary**) {
  static_cast<FilmInput*>(context->opaque)->other_file_refused_ = true;
  return AVERROR(EPERM);
}

}  // namespace tovrate::media
