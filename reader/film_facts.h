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

// frames / seconds frames a second, as the film's video stream gives it;
// both above zero.
struct FrameRate {
  std::int64_t frames;
  std::int64_t seconds;
};

struct AudioFacts {
  std::int64_t bytes;    // the stream's payload
  std::int64_t packets;  // its packets, counted or worked out from its length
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

}  // namespace tovrate::reader
