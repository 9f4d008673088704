// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/tries.h"

#include <algorithm>
#include <limits>

#include "plan/plan_errors.h"

namespace tovrate::encode {

namespace {

// Wide enough for the product of two 64-bit counts.
__extension__ typedef __int128 Wide;

TryDecision Stop(bool fits, StopReason reason) {
  return TryDecision{TryStep::kStop, fits, false, 0, reason};
}

}  // namespace

TryDecision DecideAfterTry(const TryTarget& target, std::int64_t asked_kbps, int try_number,
                           const PassMade& made) {
  const bool fits = made.size_bytes <= target.target_bytes;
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
  // What the video may take beside the rest of this file as measured.
  const Wide room = Wide{made.video_payload_bytes} + target.target_bytes - made.size_bytes;
  const Wide budget = std::min<Wide>(target.video_budget_bytes, room);
  if (budget <= 0) {
    return Stop(fits, StopReason::kNoRoom);
  }
  Wide next = Wide{asked_kbps} * budget / made.video_payload_bytes;
  if (!fits) {
    // Over, the room is below the payload, so the floor is below the asked
    // bitrate already; a try must never repeat the last one.
    next = std::min<Wide>(next, asked_kbps - 1);
    if (next < 1) {
      return Stop(false, StopReason::kNoRoom);
    }
  } else if (next <= asked_kbps) {
    return Stop(true, StopReason::kNoBetter);
  }
  if (next > std::numeric_limits<std::int64_t>::max()) {
    throw plan::EPlanTooLarge();
  }
  return TryDecision{TryStep::kRetry, fits, false, static_cast<std::int64_t>(next),
                     StopReason::kNone};
}

}  // namespace tovrate::encode
