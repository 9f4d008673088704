// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The encode that makes a film fit its discs: the first pass once, then
// second passes until the file made fits and fills its target, each at the
// bitrate that the one before corrects; with several discs the film is
// encoded whole and cut at key frames by its bytes. Only a file that fits
// ever takes the output's name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "encode/ffmpeg_command.h"
#include "encode/ffmpeg_progress.h"
#include "encode/tries.h"

namespace tovrate::encode {

struct EncodeRequest {
  // The passes; the statistics' prefix is the encode's own.
  FilmJob film;
  std::string output;     // OUTPUT; with several discs, the parts' names come from it
  std::string format;     // ffmpeg's name of the container: "avi", "matroska", "mp4"
  bool mkvmerge = false;  // mkvmerge muxes (Matroska only)
  std::string mkvmerge_program = "mkvmerge";
  std::string ffprobe = "ffprobe";  // lists the packets to cut at (several discs)
  // ffmpeg's encoders that the job uses, looked for before the first pass.
  std::vector<std::string> encoders;
  double length_seconds = 0;        // the film's, for the progress
  std::int64_t bitrate_kbps = 0;    // the plan's: the first pass's
  std::int64_t first_try_kbps = 0;  // the first second pass's
  std::int64_t usable_bytes = 0;    // one disc's
  int discs = 1;
  int max_tries = kDefaultMaxTries;
  bool overwrite = false;  // an existing output may be replaced
};

enum class StepKind { kFirstPass, kSecondPass, kMux, kSplit };

struct Step {
  StepKind kind;
  int try_number = 0;  // 0 for the first pass
  std::int64_t bitrate_kbps = 0;
};

// One file a try made, under the name it would take.
struct PartResult {
  std::string output;
  std::int64_t size_bytes = 0;
  std::int64_t usable_bytes = 0;
  bool Fits() const { return size_bytes <= usable_bytes; }
};

struct TryResult {
  int try_number = 0;
  std::int64_t bitrate_kbps = 0;
  std::vector<PartResult> parts;
  std::int64_t video_payload_bytes = 0;  // of the whole film
  TryDecision decision{};
  // What the parts are over their discs by, in all; 0 when they fit.
  std::int64_t OverBytes() const;
};

// What the encode tells while it runs.
class EncodeEvents {
 public:
  virtual ~EncodeEvents() = default;
  virtual void OnStep(const Step& step) = 0;
  // At most four times a second, and once at the step's end.
  virtual void OnProgress(const Step& step, const ProgressSnapshot& snapshot) = 0;
  virtual void OnTry(const TryResult& result) = 0;
};

struct EncodeResult {
  std::vector<TryResult> tries;
  // The try whose files now have the output's names; none when no try fit
  // and nothing was kept.
  std::optional<std::size_t> kept;
};

// The name of part `number` (from 1) of several: "-N" before the
// extension ("film.avi" -> "film-2.avi").
[[nodiscard]] std::string PartName(const std::string& output, int number);
// The names the encode gives its files: the output, or one a disc.
[[nodiscard]] std::vector<std::string> OutputNames(const std::string& output, int discs);

class EncoderProbe;

// Runs the encode, asking ffmpeg first whether it has the encoders the
// request needs: through `probe` where the caller started the question
// already. Throws EOutputError when an output exists (without
// `overwrite`) or a file cannot be made or moved, EProgramError when a
// program is missing, lacks an encoder or fails, reader::EFilmError when a
// file made cannot be read back, ECutError when the film cannot be cut
// into its parts, and EInterrupted after SIGINT or SIGTERM; in every case
// the temporary files and the statistics are removed, and no output is
// left behind.
[[nodiscard]] EncodeResult EncodeFilm(const EncodeRequest& request, EncodeEvents& events,
                                      EncoderProbe* probe = nullptr);

}  // namespace tovrate::encode
