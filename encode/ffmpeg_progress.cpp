// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/ffmpeg_progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace tovrate::encode {

namespace {

// Turns ffmpeg's progress lines into snapshots, one for each block. Feed splits a line at its
// first "=", trims both sides and stores the parsed value as state, which stays until a "progress"
// line closes the block. That line hands out what was gathered, clears it for the next block and
// works out the percentage and time left if a length is known. The parsers give none instead of
// throwing, so an unreadable value just leaves its field empty. Lines must come in ffmpeg's order,
// since only the closing line separates one block from the next.
constexpr std::int64_t kMicroseconds = 1000000;

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// `text` as a whole number of at least 0; none for anything else ("N/A",
// "-0").
std::optional<std::int64_t> Count(std::string_view text) {
  // from_chars reads "-0" as 0, so the sign has to be refused before parsing.
  if (text.empty() || text.front() == '-') {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// `text` as a finite decimal number of at least `minimum` (excluded when
// `above`); none for anything else.
std::optional<double> Decimal(std::string_view text, double minimum, bool above) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan"; a nan would pass both comparisons with `minimum`, so
  // isfinite has to catch it.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < minimum || (above && value == minimum)) {
    return std::nullopt;
  }
  return value;
}

// "H:MM:SS.ffffff" in microseconds; none for a negative or unreadable time.
std::optional<std::int64_t> ClockMicroseconds(std::string_view text) {
  const std::string_view::size_type first = text.find(':');
  // Without a first colon npos is passed on, as npos + 1 would wrap to 0 and search from the
  // start.
  const std::string_view::size_type second =
      first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view seconds_text = text.substr(second + 1);
  const std::string_view::size_type point = seconds_text.find('.');
  const std::optional<std::int64_t> hours = Count(text.substr(0, first));
  const std::optional<std::int64_t> minutes = Count(text.substr(first + 1, second - first - 1));
  const std::optional<std::int64_t> seconds = Count(seconds_text.substr(0, point));
  // The hours stay one below the largest count that fits in 64 bits, which leaves room for the
  // minutes, seconds and fraction added below.
  if (!hours || !minutes || !seconds || *minutes >= 60 || *seconds >= 60 ||
      *hours > std::numeric_limits<std::int64_t>::max() / (3600 * kMicroseconds) - 1) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (point != std::string_view::npos) {
    const std::string_view digits = seconds_text.substr(point + 1);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    // Microseconds: the first six digits, padded with zeros.
    for (std::size_t i = 0; i < 6; ++i) {
      // ".5" gives 500000, and ".1234567" gives 123456, cut off and not rounded.
      fraction = fraction * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    }
  }
  return (*hours * 3600 + *minutes * 60 + *seconds) * kMicroseconds + fraction;
}

}  // namespace

FfmpegProgress::FfmpegProgress(std::optional<double> length_seconds) {
  // The length is a divisor later, so only a finite one above 0 is kept.
  if (length_seconds && std::isfinite(*length_seconds) && *length_seconds > 0) {
    length_seconds_ = length_seconds;
  }
}

std::optional<ProgressSnapshot> FfmpegProgress::Feed(std::string_view line) {
  const std::string_view::size_type equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view key = Trimmed(line.substr(0, equals));
  const std::string_view value = Trimmed(line.substr(equals + 1));
  if (key == "out_time_us") {
    time_us_ = Count(value);
  } else if (key == "out_time_ms") {
    time_ms_key_us_ = Count(value);
  } else if (key == "out_time") {
    time_text_us_ = ClockMicroseconds(value);
  } else if (key == "total_size") {
    block_.total_size_bytes = Count(value);
  } else if (key == "fps") {
    block_.fps = Decimal(value, 0, false);
  } else if (key == "speed") {
    // "1.23x"
    block_.speed = !value.empty() && value.back() == 'x'
                       ? Decimal(Trimmed(value.substr(0, value.size() - 1)), 0, true)
                       : std::nullopt;
  } else if (key == "progress") {
    ProgressSnapshot snapshot = std::exchange(block_, ProgressSnapshot{});
    // A key given as "N/A" is none here, so the next one steps in.
    snapshot.out_time_us = time_us_ ? time_us_ : time_ms_key_us_ ? time_ms_key_us_ : time_text_us_;
    time_us_ = time_ms_key_us_ = time_text_us_ = std::nullopt;
    snapshot.ended = value == "end";
    // The end comes first, so a finished encode shows 100 even if its last time is missing or
    // short of the length.
    if (length_seconds_ && snapshot.ended) {
      snapshot.percent = 100;
      snapshot.seconds_left = 0;
    } else if (length_seconds_ && snapshot.out_time_us) {
      // With a length of 120 s, 30000000 at speed 1.5 is 30 s done: 25 percent, and 90 / 1.5 = 60
      // seconds left.
      const double done = static_cast<double>(*snapshot.out_time_us) / kMicroseconds;
      snapshot.percent = std::min(100.0, done / *length_seconds_ * 100);
      if (snapshot.speed) {
        // The speed cannot be 0 here, as Decimal refuses "0x"; a film running past its length
        // gives 0, not a negative time.
        snapshot.seconds_left = std::max(0.0, *length_seconds_ - done) / *snapshot.speed;
      }
    }
    return snapshot;
  }
  return std::nullopt;
}

}  // namespace tovrate::encode
