// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// How finished files stand against the discs they are meant for.
#pragma once

#include <cstdint>
#include <vector>

namespace tovrate::plan {

struct FileStanding {
  std::int64_t size_bytes;
  std::int64_t usable_bytes;
  // usable - size: what is left, or with a minus the bytes it is over by.
  std::int64_t LeftBytes() const { return usable_bytes - size_bytes; }
  bool Fits() const { return size_bytes <= usable_bytes; }
  // The space left as a percentage of the usable bytes (negative when over).
  double LeftPercent() const;
};

struct CheckResult {
  std::vector<FileStanding> files;
  FileStanding whole;  // the sum of the files against the whole target
  bool AllFit() const;
};

// The video bitrate (kbit/s of 1000 bits) that a second encode needs to
// fill its disc: the bitrate the file was made at times what the video
// may take (its payload and the bytes left, less the bytes over) over the
// payload it has, rounded down; 0 where nothing is left for the video.
// `video_payload_bytes` above 0.
std::int64_t CorrectedBitrateKbps(long double made_at_kbps, std::int64_t video_payload_bytes,
                                  std::int64_t left_bytes);

// Each of `sizes` against one disc's `usable_bytes`, and their sum against
// `total_usable_bytes`.
CheckResult CheckFiles(const std::vector<std::int64_t>& sizes, std::int64_t usable_bytes,
                       std::int64_t total_usable_bytes);

}  // namespace tovrate::plan
