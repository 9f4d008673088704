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
  // A target of 1,000,000 bytes, tried at 1000 kbit/s unless said
  // otherwise; good enough from 995,000 bytes. The next bitrate keeps the
  // rest of the file as it measured and gives the video what it leaves of
  // 999,000 bytes.
  constexpr TryTarget kTarget{1000000, 3};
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
      {"a byte short of 99.5 %", 1000, 1, {994999, 894999}, Retry(true, 1004)},
      {"under: up by what is left", 1000, 1, {950000, 850000}, Retry(true, 1057)},
      {"over: down by the bytes over", 1000, 1, {1010000, 910000}, Retry(false, 987)},
      {"over by a byte", 1000, 1, {1000001, 900000}, Retry(false, 998)},
      {"over on a later try", 1000, 2, {1020000, 880000}, Retry(false, 976)},
      // Whatever the plan kept for the rest of the file: a container
      // smaller than planned leaves its bytes to the video.
      {"under, the rest smaller than planned", 1000, 1, {994000, 899500}, Retry(true, 1005)},
      {"under, the rest larger than planned", 1000, 1, {980000, 860000}, Retry(true, 1022)},
      {"under, a correction below 1 kbit/s more",
       100,
       1,
       {994999, 900000},
       Stop(true, StopReason::kNoBetter)},
      {"a part over its disc, the whole within the target",
       1000,
       1,
       {990000, 890000, false},
       Retry(false, 999)},
      {"a part over its disc, the whole good enough",
       1000,
       1,
       {999000, 890000, false},
       Retry(false, 999)},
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

TEST(TriesTest, PartsCountOnWhatCutsLeaveOnAverage) {
  // Three discs of 1,000,000 bytes; the first two parts full but what
  // their cuts at key frames left, the last as it is.
  constexpr TryTarget kTarget{3000000};
  const struct {
    const char* name;
    PassMade made;
    TryDecision expected;
  } cases[] = {
      // The cuts left their average: the last part alone goes up to the
      // aim of 2,997,000 bytes.
      {"cuts as on average", {2980000, 2700000, true, 8000, 8000}, Retry(true, 1006)},
      // The cuts left more than on average: the next ones are expected to
      // leave less, so the parts before the last take more of the film and
      // leave the last more room.
      {"cuts that left more", {2980000, 2700000, true, 14000, 8000}, Retry(true, 1008)},
      {"cuts that left less", {2980000, 2700000, true, 2000, 8000}, Retry(true, 1004)},
      // Good enough by the discs it fills, whatever the cuts left.
      {"good enough", {2990000, 2700000, true, 14000, 8000}, Keep()},
      {"the last part over", {3001000, 2700000, false, 8000, 8000}, Retry(false, 998)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecideAfterTry(kTarget, 1000, 1, c.made), c.expected);
  }
}

TEST(TriesTest, TheTriesAllowedComeFromTheTarget) {
  EXPECT_EQ(DecideAfterTry(TryTarget{1000000, 1}, 1000, 1, {950000, 850000}),
            Stop(true, StopReason::kTriesUsedUp));
  EXPECT_EQ(DecideAfterTry(TryTarget{1000000}, 1000, 2, {950000, 850000}), Retry(true, 1057));
  EXPECT_EQ(DecideAfterTry(TryTarget{1000000, 5}, 1000, 4, {950000, 850000}), Retry(true, 1057));
}

TEST(TriesTest, LargeCountsStayExact) {
  // A CD: 1086 × 732,236,151 (what the rest leaves of the aim) ÷
  // 740,000,000 = 1074.6.
  EXPECT_EQ(DecideAfterTry(TryTarget{829065216}, 1086, 1, {836000000, 740000000}),
            Retry(false, 1074));
  // Products far beyond 64 bits.
  EXPECT_EQ(DecideAfterTry(TryTarget{4000000000000000000}, 2000000, 1,
                           {4100000000000000000, 3950000000000000000}),
            Retry(false, 1947341));
  EXPECT_THROW((void)DecideAfterTry(TryTarget{std::int64_t{1} << 62}, 1000000, 1, {1000, 1}),
               plan::EPlanTooLarge);
}

}  // namespace
}  // namespace tovrate::encode
