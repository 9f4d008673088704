// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The plan of a film that fills its target: what every part of the file
// takes, and the video bitrate that fills the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plan/container.h"
#include "plan/encoder_margin.h"
#include "plan/frame_rate.h"
#include "plan/plan_errors.h"

namespace tovrate::plan {

struct AudioTrack {
  std::int64_t bytes;
  std::int64_t packets;
  // What its encoder makes beyond `bytes`: for a track still to be
  // encoded at a bitrate; none for a file.
  PartsPerMillion overshoot = 0;
};

struct PlanInputs {
  std::int64_t target_bytes = 0;      // the discs' capacity, or the size given
  std::int64_t filesystem_bytes = 0;  // what the discs' file systems keep back
  std::int64_t files = 1;             // one file per disc, each with its own headers
  double length_seconds = 0;          // above zero
  FrameRate frame_rate{25, 1};
  std::vector<AudioTrack> audio;
  std::int64_t extra_files = 0;  // subtitles, chapters and the like
  std::int64_t extra_bytes = 0;  // their bytes
  // The container's, as its muxer writes it; nothing for the largest of
  // every container's.
  std::optional<Overhead> overhead;
  // What the video encoder makes beyond the bytes asked.
  PartsPerMillion video_overshoot = 0;
  // AVI: the video may be stream-copied in from another container, with an
  // empty chunk after each frame (FilmShape). ffmpeg's own encode into AVI
  // writes none, from MPEG-PS and MPEG-TS at 25 and 29.97 frames/s alike.
  bool copied_into_avi = true;
};

struct FilmPlan {
  std::int64_t target_bytes = 0;
  std::int64_t filesystem_bytes = 0;
  std::vector<std::int64_t> audio_bytes;
  std::int64_t extra_bytes = 0;
  std::int64_t overhead_bytes = 0;
  // Kept back for the encoders' overshoot: the audio tracks' (each track's
  // bytes x its overshoot) and the video's (what is left for it x its
  // overshoot), rounded up.
  std::int64_t audio_margin_bytes = 0;
  std::int64_t video_margin_bytes = 0;
  // What is left for the video; zero or less when nothing is.
  std::int64_t video_bytes = 0;
  // In the encoder's unit, kbit/s of 1000 bits, rounded down; 0 when there
  // is no room for video.
  std::int64_t encoder_bitrate_kbps = 0;

  std::int64_t MarginBytes() const { return audio_margin_bytes + video_margin_bytes; }
  bool HasRoom() const { return encoder_bitrate_kbps > 0; }
};

// The video stream's bitrate in kbit/s of 1000 bits that fits `video_bytes`
// into `length_seconds`, rounded down; 0 for no bytes.
std::int64_t EncoderBitrateKbps(std::int64_t video_bytes, double length_seconds);

// Throws EPlanTooLarge when the parts add up to more bytes than a 64-bit
// count holds.
FilmPlan PlanFilm(const PlanInputs& inputs);

}  // namespace tovrate::plan
