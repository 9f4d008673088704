// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "reader/film_facts_abi.h"

#include <cstdio>
#include <string>

namespace tovrate::reader {

namespace {

// Six significant digits, so 2147483648 shows as 2.14748e+09.
std::string SecondsText(double seconds) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%.6g", seconds);
  return text;
}

// Whether frames / seconds is more than --fps takes; a product beyond 64
// bits is more than any frame count.
bool TooFast(std::int64_t frames, std::int64_t seconds) {
  std::int64_t most = 0;
  // Multiplying avoids a rounding division: 30000/1001 is compared as 30000 > 1001000 and passes,
  // 1001/1 as 1001 > 1000 and is too fast.
  return !__builtin_mul_overflow(kMaxFilmFramesPerSecond, seconds, &most) && frames > most;
}

std::int64_t NotNegative(std::int64_t value, const char* what) {
  if (value < 0) {
    throw EFilmError("the film reader gives " + std::to_string(value) + " " + what);
  }
  return value;
}

}  // namespace

FilmFacts FactsFromAbi(const tovrate_film_facts& facts) {
  // Must come before the loop below, which indexes the fixed `audio` array up to this count.
  if (facts.audio_count > TOVRATE_FILM_MAX_AUDIO_TRACKS) {
    throw EFilmError("the film reader gives " + std::to_string(facts.audio_count) +
                     " audio streams, more than the " +
                     std::to_string(TOVRATE_FILM_MAX_AUDIO_TRACKS) + " its facts hold");
  }
  FilmFacts result;
  const double length = facts.length_seconds;
  // The range is tested negated so that NaN, for which both comparisons are false, is refused too;
  // 0 passes as a length not told.
  if (length != 0 && !(length >= kMinFilmSeconds && length <= kMaxFilmSeconds)) {
    throw EFilmError("the film reader gives the length " + SecondsText(length) + " s");
  }
  result.length_seconds = length;
  if (facts.has_frame_rate != 0) {
    // Both signs are tested first, so TooFast sees only positive numbers and an overflow there can
    // only mean a huge limit.
    if (facts.frame_rate_frames <= 0 || facts.frame_rate_seconds <= 0 ||
        TooFast(facts.frame_rate_frames, facts.frame_rate_seconds)) {
      throw EFilmError("the film reader gives the frame rate " +
                       std::to_string(facts.frame_rate_frames) + "/" +
                       std::to_string(facts.frame_rate_seconds));
    }
    result.frame_rate = FrameRate{facts.frame_rate_frames, facts.frame_rate_seconds};
  }
  result.audio.reserve(facts.audio_count);
  for (std::uint32_t i = 0; i < facts.audio_count; ++i) {
    // Without a size the numbers beside the flag are ignored and zeros stored, which keeps
    // AudioFacts' rule for `size_told`.
    if (facts.audio[i].has_size == 0) {
      result.audio.push_back({0, 0, false});
    } else {
      result.audio.push_back({NotNegative(facts.audio[i].bytes, "bytes of audio"),
                              NotNegative(facts.audio[i].packets, "packets of audio"), true});
    }
  }
  // The value is looked at only when its flag is set; otherwise the optional stays empty, even
  // beside a negative number.
  if (facts.has_payload_bytes != 0) {
    result.payload_bytes = NotNegative(facts.payload_bytes, "bytes of packets");
  }
  if (facts.has_video_payload_bytes != 0) {
    result.video_payload_bytes = NotNegative(facts.video_payload_bytes, "bytes of video");
  }
  result.has_video = facts.has_video != 0;
  if (facts.has_encoder_bitrate != 0) {
    // Zero is refused, since an unknown bitrate is told by the flag; exactly 2^31 still passes.
    if (facts.encoder_bitrate_kbps <= 0 || facts.encoder_bitrate_kbps > kMaxEncoderBitrateKbps) {
      throw EFilmError("the film reader gives the encoder's bitrate " +
                       std::to_string(facts.encoder_bitrate_kbps) + " kbit/s");
    }
    result.encoder_bitrate_kbps = facts.encoder_bitrate_kbps;
  }
  return result;
}

}  // namespace tovrate::reader
