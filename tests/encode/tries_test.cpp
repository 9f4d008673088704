// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The decisions after each second pass.
#include "encode/tries.h"

#include <gtest/gtest.h>

#include <ostream>

#include "plan/plan_errors.h"

namespace tovrate::encode {

void PrintTo(const TryDecision& decision, std::ostream* out) {
  *out << "step " << static_cast<int>(decision.step) << ", fits " << decision.fits
       << ", good enough " << decision.good_enough << ", next " << decision.next_bitrate_kbps
       << " kbit/s, reason " << static_cast<int>(decision.reason);
}

namespace {

TryDecision Keep() {
  return {TryStep::kKeep, true, true, 0, StopReason::kNone};
}
TryDecision Retry(bool fits, std::int64_t kbps) {
  return {TryStep::kRetry, fits, false, kbps, StopReason::kNone};
}
TryDecision Stop(bool fits, StopReason reason) {
  return {TryStep::kStop, fits, false, 0, reason};
}

TEST(TriesTest, DecisionAfterATry) {
  // A target of 1,000,000 bytes with 900,000 for the video, tried at
  // 1000 kbit/s unless said otherwise; good enough from 995,000 bytes.
  constexpr TryTarget kTarget{1000000, 900000, 3};
  const struct {
    const char* name;
    std::int64_t asked_kbps;
    int try_number;
    PassMade made;
    TryDecision expected;
  } cases[] = {
      {"exactly the target", 1000, 1, {1000000, 900000}, Keep()},
      {"99.5 % of it", 1000, 1, {995000, 890000}, Keep()},
      {"good enough on the last try", 1000, 3, {999000, 900000}, Keep()},
      {"a byte short of 99.5 %", 1000, 1, {994999, 894999}, Retry(true, 1005)},
      {"under: up by budget / payload", 1000, 1, {950000, 850000}, Retry(true, 1058)},
      {"over: down by budget / payload", 1000, 1, {1010000, 910000}, Retry(false, 989)},
      // The rest of the file took more than planned: the payload was within
      // its budget, and only the bytes over tell how far to go down.
      {"over by a byte, the payload at its budget", 1000, 1, {1000001, 900000}, Retry(false, 999)},
      {"over, the payload below its budget", 1000, 2, {1020000, 880000}, Retry(false, 977)},
      {"under, the rest larger than planned", 1000, 1, {980000, 860000}, Retry(true, 1023)},
      // The rest of the file took less than planned: the budget wins.
      {"under, a correction that does not go up",
       1000,
       1,
       {994000, 899500},
       Stop(true, StopReason::kNoBetter)},
      {"under, a correction that goes down",
       1000,
       2,
       {990000, 905000},
       Stop(true, StopReason::kNoBetter)},
      {"over on the last try", 1000, 3, {1010000, 910000}, Stop(false, StopReason::kTriesUsedUp)},
      {"under on the last try", 1000, 3, {950000, 850000}, Stop(true, StopReason::kTriesUsedUp)},
      {"no video payload", 1000, 1, {1200000, 0}, Stop(false, StopReason::kNoVideo)},
      {"the rest alone is over", 1000, 1, {2000000, 500000}, Stop(false, StopReason::kNoRoom)},
      {"over at 1 kbit/s", 1, 1, {1010000, 910000}, Stop(false, StopReason::kNoRoom)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecideAfterTry(kTarget, c.asked_kbps, c.try_number, c.made), c.expected);
  }
}

TEST(TriesTest, TheTriesAllowedComeFromTheTarget) {
  EXPECT_EQ(DecideAfterTry(TryTarget{1000000, 900000, 1}, 1000, 1, {950000, 850000}),
            Stop(true, StopReason::kTriesUsedUp));
  EXPECT_EQ(DecideAfterTry(TryTarget{1000000, 900000}, 1000, 2, {950000, 850000}),
            Retry(true, 1058));
  EXPECT_EQ(DecideAfterTry(TryTarget{1000000, 900000, 5}, 1000, 4, {950000, 850000}),
            Retry(true, 1058));
}

TEST(TriesTest, LargeCountsStayExact) {
  // A CD: 1086 × 733,065,216 (the room) ÷ 740,000,000 = 1075.8.
  EXPECT_EQ(DecideAfterTry(TryTarget{829065216, 733227448}, 1086, 1, {836000000, 740000000}),
            Retry(false, 1075));
  // Products far beyond 64 bits.
  EXPECT_EQ(DecideAfterTry(TryTarget{4000000000000000000, 3900000000000000000}, 2000000, 1,
                           {4100000000000000000, 3950000000000000000}),
            Retry(false, 1949367));
  EXPECT_THROW((void)DecideAfterTry(TryTarget{std::int64_t{1} << 62, std::int64_t{1} << 62},
                                    1000000, 1, {1000, 1}),
               plan::EPlanTooLarge);
}

}  // namespace
}  // namespace tovrate::encode
