// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "media/film_words.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>
#include <string>

#include "base/file_words.h"
#include "media/film_input.h"

namespace tovrate::media {

namespace {

// libavformat's text, as it follows a colon: its first letter small, no
// full stop.
std::string ShortReason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  std::string reason = text;
  while (!reason.empty() && reason.back() == '.') {
    reason.pop_back();
  }
  if (!reason.empty() && reason.front() >= 'A' && reason.front() <= 'Z') {
    reason.front() = static_cast<char>(reason.front() - 'A' + 'a');
  }
  return reason;
}

// The words every step shares; "" for the codes each step says its own way.
std::string CommonWords(int code) {
  switch (code) {
    case AVERROR_PATCHWELCOME:
      return "uses a feature the film reader does not know";
    case AVERROR(ENOENT):
    case AVERROR(ENOTDIR):
    case AVERROR(EISDIR):
    case AVERROR(EACCES):
    case AVERROR(EPERM):
      return FileErrorWords(AVUNERROR(code));
    case AVERROR(ENOMEM):
      return "cannot be read as a film: it asks for a block of more than " +
             std::to_string(FilmInput::kMaxAllocation >> 20) + " MiB, or memory ran out";
    default:
      return "cannot be read as a film: " + ShortReason(code);
  }
}

}  // namespace

std::string OpenFailureWords(int code) {
  if (code == AVERROR_INVALIDDATA || code == AVERROR_EOF) {
    return "not a film file, or damaged";
  }
  return CommonWords(code);
}

std::string ReadFailureWords(int code, std::int64_t at) {
  if (code == AVERROR_INVALIDDATA) {
    return "is damaged at byte " + std::to_string(at);
  }
  if (code == AVERROR_EOF) {
    return "ends early, at byte " + std::to_string(at);
  }
  return CommonWords(code);
}

}  // namespace tovrate::media
