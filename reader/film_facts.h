// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a film file tells about itself through its headers and its index,
// and the error of a file that tells nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/errors.h"

namespace tovrate::reader {

// What a film's facts keep to, as the command line's options do: a frame
// rate of at most 1000 frames a second (--fps), a length of at most
// 2147483647 s (--length, what the window's seconds field holds) and at
// least one frame at that rate. A film that tells more or less is
// damaged; a clip shorter than a second is none.
inline constexpr std::int64_t kMaxFilmFramesPerSecond = 1000;
inline constexpr double kMinFilmSeconds = 1.0 / kMaxFilmFramesPerSecond;
inline constexpr double kMaxFilmSeconds = 2147483647;
// The largest bitrate asked of an encoder that the facts take, kbit/s.
inline constexpr std::int64_t kMaxEncoderBitrateKbps = std::int64_t{1} << 31;

// frames / seconds frames a second, as the film's video stream gives it;
// both above zero.
struct FrameRate {
  std::int64_t frames;
  std::int64_t seconds;
};

struct AudioFacts {
  std::int64_t bytes = 0;    // the stream's payload
  std::int64_t packets = 0;  // its packets, counted or worked out from its length
  // False (bytes and packets 0) only where the headers alone were read and
  // do not tell them; a count of the packets always does.
  bool size_told = true;
};

struct FilmFacts {
  double length_seconds = 0;  // 0 when the file does not tell
  std::optional<FrameRate> frame_rate;
  std::vector<AudioFacts> audio;
  // The payloads of all packets and of the video packets, where the file's
  // index or its statistics give every packet without reading them.
  std::optional<std::int64_t> payload_bytes;
  std::optional<std::int64_t> video_payload_bytes;
  bool has_video = false;  // a video stream, not a cover picture
  // The video bitrate in kbit/s (1000 bits) the encoder was asked for,
  // where the stream's options text tells it (x264, x265).
  std::optional<std::int64_t> encoder_bitrate_kbps;
};

// A file that the film reader cannot read as a film, a reader that cannot
// be loaded, or a build without the reader; what() says why.
class EFilmError : public Exception {
 public:
  using Exception::Exception;
  ErrorKind Kind() const override { return ErrorKind::kFilm; }
};

// A build without the film reader (Windows, fuzzing).
class ENoFilmReader : public EFilmError {
 public:
  using EFilmError::EFilmError;
};

}  // namespace tovrate::reader
