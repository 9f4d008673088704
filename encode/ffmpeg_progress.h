// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// ffmpeg's "-progress" output: blocks of "key=value" lines, each ending
// with "progress=continue" or, once the encode is done, "progress=end".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovrate::encode {

// Where an encode stands after one block. A value the block does not give,
// or gives as "N/A", is none.
struct ProgressSnapshot {
  // How much of the film is encoded: out_time_us, else out_time_ms (which
  // ffmpeg counts in microseconds too), else out_time (H:M:S.micro);
  // negative times, as ffmpeg prints before the first frame, are none.
  std::optional<std::int64_t> out_time_us;
  std::optional<std::int64_t> total_size_bytes;  // the output so far
  std::optional<double> speed;                   // times real time, above 0
  std::optional<double> fps;                     // frames encoded a second
  bool ended = false;                            // "progress=end"
  // With the film's length: the part done, 0 to 100 (100 once ended), and
  // the seconds left at this speed (0 once ended).
  std::optional<double> percent;
  std::optional<double> seconds_left;

  bool operator==(const ProgressSnapshot&) const = default;
};

// Reads the lines of ffmpeg's -progress output one by one.
class FfmpegProgress {
 public:
  // `length_seconds`: the film's length, for the percentage and the time
  // left; none, zero or less when not known.
  explicit FfmpegProgress(std::optional<double> length_seconds);

  // Takes one line, without its line end. Gives the snapshot of the block
  // when the line ends it ("progress=..."), else none. Lines that are no
  // "key=value", keys it does not know and values it cannot read are
  // passed over; blanks around keys and values do not count.
  [[nodiscard]] std::optional<ProgressSnapshot> Feed(std::string_view line);

 private:
  std::optional<double> length_seconds_;
  ProgressSnapshot block_;  // the block read so far
  // The encoded time of the block from each of its keys, best first.
  std::optional<std::int64_t> time_us_;
  std::optional<std::int64_t> time_ms_key_us_;
  std::optional<std::int64_t> time_text_us_;
};

}  // namespace tovrate::encode
