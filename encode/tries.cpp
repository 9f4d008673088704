// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/tries.h"

#include <algorithm>

#include "plan/file_check.h"

namespace tovrate::encode {

namespace {

// What a retry aims at: the target less a fifth of the window from 99.5 %
// to 100 %, since a second pass lands up to 0.07 % beside its aim when its
// bitrate moves by several per cent.
std::int64_t AimBytes(std::int64_t target_bytes) {
  return target_bytes - target_bytes / 1000;
}

TryDecision Stop(bool fits, StopReason reason) {
  return TryDecision{TryStep::kStop, fits, false, 0, reason};
}

}  // namespace

TryDecision DecideAfterTry(const TryTarget& target, std::int64_t asked_kbps, int try_number,
                           const PassMade& made) {
  const bool fits = made.parts_fit && made.size_bytes <= target.target_bytes;
  // 99.5 % of the target, rounded up: target - floor(target / 200).
  const bool good_enough =
      fits && made.size_bytes >= target.target_bytes - target.target_bytes / 200;
  if (good_enough) {
    return TryDecision{TryStep::kKeep, true, true, 0, StopReason::kNone};
  }
  if (try_number >= target.max_tries) {
    return Stop(fits, StopReason::kTriesUsedUp);
  }
  if (made.video_payload_bytes <= 0) {
    return Stop(fits, StopReason::kNoVideo);
  }
  std::int64_t next =
      plan::CorrectedBitrateKbps(static_cast<long double>(asked_kbps), made.video_payload_bytes,
                                 AimBytes(target.target_bytes) - made.size_bytes +
                                     made.cuts_left_bytes - made.cuts_expected_left_bytes);
  if (next < 1) {
    return Stop(fits, StopReason::kNoRoom);
  }
  if (!fits) {
    // A try must never repeat the last one; a part over its disc while the
    // whole is within the target goes down too.
    next = std::min(next, asked_kbps - 1);
    if (next < 1) {
      return Stop(false, StopReason::kNoRoom);
    }
  } else if (next <= asked_kbps) {
    return Stop(true, StopReason::kNoBetter);
  }
  return TryDecision{TryStep::kRetry, fits, false, next, StopReason::kNone};
}

}  // namespace tovrate::encode
