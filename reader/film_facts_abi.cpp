// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "reader/film_facts_abi.h"

#include <string>

namespace tovrate::reader {

FilmFacts FactsFromAbi(const tovrate_film_facts& facts) {
  if (facts.audio_count > TOVRATE_FILM_MAX_AUDIO_TRACKS) {
    throw EFilmError("the film reader gives " + std::to_string(facts.audio_count) +
                     " audio streams, more than the " +
                     std::to_string(TOVRATE_FILM_MAX_AUDIO_TRACKS) + " its facts hold");
  }
  FilmFacts result;
  result.length_seconds = facts.length_seconds;
  if (facts.has_frame_rate != 0) {
    if (facts.frame_rate_frames <= 0 || facts.frame_rate_seconds <= 0) {
      throw EFilmError("the film reader gives the frame rate " +
                       std::to_string(facts.frame_rate_frames) + "/" +
                       std::to_string(facts.frame_rate_seconds));
    }
    result.frame_rate = FrameRate{facts.frame_rate_frames, facts.frame_rate_seconds};
  }
  result.audio.reserve(facts.audio_count);
  for (std::uint32_t i = 0; i < facts.audio_count; ++i) {
    result.audio.push_back({facts.audio[i].bytes, facts.audio[i].packets});
  }
  if (facts.has_payload_bytes != 0) {
    result.payload_bytes = facts.payload_bytes;
  }
  if (facts.has_video_payload_bytes != 0) {
    result.video_payload_bytes = facts.video_payload_bytes;
  }
  result.has_video = facts.has_video != 0;
  if (facts.has_encoder_bitrate != 0) {
    if (facts.encoder_bitrate_kbps <= 0) {
      throw EFilmError("the film reader gives the encoder's bitrate " +
                       std::to_string(facts.encoder_bitrate_kbps) + " kbit/s");
    }
    result.encoder_bitrate_kbps = facts.encoder_bitrate_kbps;
  }
  return result;
}

}  // namespace tovrate::reader
