// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The rule the encode follows after each second pass: keep the file, run
// the second pass again at a corrected bitrate, or stop.
#pragma once

#include <cstdint>

namespace tovrate::encode {

inline constexpr int kDefaultMaxTries = 3;

// What the tries aim at; every number above 0.
struct TryTarget {
  std::int64_t target_bytes;         // the file must not be larger
  std::int64_t video_budget_bytes;   // the plan's bytes for the video
  int max_tries = kDefaultMaxTries;  // second passes in all
};

// What one second pass made.
struct PassMade {
  std::int64_t size_bytes;           // the file's size
  std::int64_t video_payload_bytes;  // the payload of its video packets
};

enum class TryStep {
  kKeep,   // the file is good enough
  kRetry,  // run the second pass again at next_bitrate_kbps
  kStop,   // no further try; reason says why
};

enum class StopReason {
  kNone,         // not stopped
  kTriesUsedUp,  // that was the last try allowed
  kNoBetter,     // the file fits, and the correction would not make it larger
  kNoRoom,       // the rest of the file leaves the video nothing, or less than 1 kbit/s
  kNoVideo,      // the file has no video payload to correct from
};

struct TryDecision {
  TryStep step;
  bool fits;                              // the file is no larger than the target
  bool good_enough;                       // it fits and fills at least 99.5 % of the target
  std::int64_t next_bitrate_kbps = 0;     // for kRetry
  StopReason reason = StopReason::kNone;  // for kStop

  bool operator==(const TryDecision&) const = default;
};

// The decision after try number `try_number` (1 for the first second pass)
// made `made` at `asked_kbps` (kbit/s of 1000 bits, at least 1):
//  - good enough: keep it;
//  - the last try allowed: stop;
//  - else the next bitrate is floor(asked × budget ÷ video payload), the
//    budget being the plan's video budget, but never more than the video
//    may take beside what the rest of this file measured (its payload plus
//    the bytes left, or less the bytes over), so that a file over always
//    goes down by at least 1 kbit/s. A file that fits retries only a higher
//    bitrate; below 1 kbit/s there is no room.
// On a stop, the encode keeps the largest of its files that fit, if any.
// All in integers; throws plan::EPlanTooLarge when the next bitrate would
// not fit in 64 bits.
[[nodiscard]] TryDecision DecideAfterTry(const TryTarget& target, std::int64_t asked_kbps,
                                         int try_number, const PassMade& made);

}  // namespace tovrate::encode
