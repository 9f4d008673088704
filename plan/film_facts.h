// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a film file tells about itself through its headers and its index,
// and the one function of the film reader module that finds it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "plan/frame_rate.h"

namespace tovrate::plan {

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
};

// A file that the film reader cannot read as a film, or a build without
// the reader; what() says why.
class EFilmError : public Exception {
 public:
  using Exception::Exception;
  ErrorKind Kind() const override { return ErrorKind::kFilm; }
};

// The reader module's entry point: fills `facts` for the file at `path`
// (UTF-8) and gives true, or puts the reason into `error` and gives false.
// It never throws. With `count_packets`, an audio stream whose payload is
// neither in the index nor in the statistics is counted packet by packet,
// which reads the whole file; without, its size comes from its bitrate.
using ReadFilmFunction = bool (*)(const char* path, bool count_packets, FilmFacts* facts,
                                  std::string* error);
inline constexpr const char* kReadFilmSymbol = "tovrate_read_film";

}  // namespace tovrate::plan
