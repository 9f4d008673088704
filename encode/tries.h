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
  int max_tries = kDefaultMaxTries;  // second passes in all
};

// What one second pass made.
struct PassMade {
  // The file's size; of several parts, every part but the last counted as
  // its disc's full size, since what it leaves is lost.
  std::int64_t size_bytes;
  std::int64_t video_payload_bytes;  // the payload of its video packets
  bool parts_fit = true;             // every part no larger than its disc
  // Of several parts: what the parts but the last left of their discs,
  // ending at a key frame, and what such cuts leave on average (half the
  // bytes from one key frame to the next, each). The next bitrate counts on
  // the average: the next cuts fall elsewhere.
  std::int64_t cuts_left_bytes = 0;
  std::int64_t cuts_expected_left_bytes = 0;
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
//  - else the next bitrate aims at the target less 0.1 % of it, whatever
//    the plan kept for the rest of the file: that rest as measured (its
//    size less its video payload) stays, the video takes what it leaves of
//    the aim, so the bitrate is floor(asked × (payload + aim − size) ÷
//    payload), the size with the cuts' average loss in place of this
//    try's; the corrected bitrate of plan::CorrectedBitrateKbps that
//    --check prints, for the aim instead of the disc. A file that is over
//    goes down by at least 1 kbit/s, one that fits only retries a higher
//    bitrate; below 1 kbit/s there is no room.
// On a stop, the encode keeps the largest of its files that fit, if any.
// Throws plan::EPlanTooLarge when the next bitrate would not fit in 64
// bits.
[[nodiscard]] TryDecision DecideAfterTry(const TryTarget& target, std::int64_t asked_kbps,
                                         int try_number, const PassMade& made);

}  // namespace tovrate::encode
